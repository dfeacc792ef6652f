// The window-free part of a document that the case record needs: its file path, the modified
// flag, and the step that every new document starts with.
#pragma once

#include <string>

class CDocument {
public:
    virtual ~CDocument() = default;

    // Empties the file path and clears the modified flag. Returns false only when a derived
    // step fails.
    virtual bool OnNewDocument();

    bool IsModified() const { return m_modified; }
    const std::string& GetPathName() const { return m_pathName; }

protected:
    // The document's own operations move the mark and the path.
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }

private:
    bool m_modified = false;
    std::string m_pathName;
};
