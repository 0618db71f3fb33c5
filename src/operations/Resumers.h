#pragma once
// Start-up resumes what the last run left unfinished: every kind of operation that keeps
// a record in the journal registers who finishes or undoes it, here in one place.

namespace bv {

class OperationJournal;

void registerResumers(OperationJournal& journal);

}  // namespace bv
