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
    // The document's operations move the mark; a front end that keeps a history of its own
    // sets it too (undoing back to the case last saved clears it).
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }

protected:
    // Set by the document's own open and save.
    void SetPathName(std::string path) { m_pathName = std::move(path); }

private:
    bool m_modified = false;
    std::string m_pathName;
};
