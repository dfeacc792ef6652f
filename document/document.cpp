/*
 * Returns a document to its start: no path, no modification.
 */
#include "document/document.h"

bool CDocument::OnNewDocument() {
    m_pathName.clear();
    m_modified = false;
    return true;
}
