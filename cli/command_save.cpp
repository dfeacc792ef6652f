// tethra-cli save: a case built on the command line, or opened from a file and changed, saved
// to a case file as the desktop program's File Save does.
#include <memory>
#include <string>
#include <vector>

#include "cli/case_builder.h"
#include "cli/class_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/file_io.h"
#include "document/tethra_doc.h"

namespace {

struct SaveOptions {
    CaseOptions caseOptions;
    ClassOptions classes;
    std::vector<std::string> files;  // the file to write, the one to open, any words too many
    bool force = false;
};

// Used for both the check before the work and the one made by the save, so the user gets the same
// words and exit status either way. It never returns, so callers need nothing after it.
[[noreturn]] void ExistsAlready(const std::string& target) {
    throw CliError{EXIT_FILE, "'" + target + "' exists already: add --force to replace it"};
}

int RunSave(const CaseRequest& request, const ClassOptions& classes, const std::string& target,
            bool force) {
    // Refused before the work, when it is plain already; the save itself decides for good.
    const WriteTarget existing = InspectWriteTarget(target);
    if (existing.kind == WriteTarget::Kind::Refused) {
        throw CliError{EXIT_FILE, "cannot save '" + target + "': " + existing.refusal};
    }
    // Without --force an existing file ends the command here, before the case is built. With it
    // the file is left alone until SaveCase.
    if (existing.kind == WriteTarget::Kind::RegularFile && !force) {
        ExistsAlready(target);
    }
    const std::unique_ptr<CTethraDoc> doc = BuildCase(request);
    // After BuildCase, so that --class wins over the class in the opened file, and before
    // SaveCase, so that it is part of what is saved.
    ApplyClassOption(*doc, classes);
    // `force` is handed on because the look at the target above may be out of date by now.
    const CaseFileStatus saved = doc->SaveCase(target, force);
    // Tested before `ok`, so that this failure gets the advice about --force instead of the
    // general message.
    if (saved.fileExists) {
        // Another save made it in the meantime.
        ExistsAlready(target);
    }
    if (!saved.ok) {
        throw CliError{EXIT_FILE, saved.message};
    }
    // Reached only after a successful save. Warnings and notes do not change the exit status,
    // which stays 0.
    for (const std::string& warning : saved.warnings) {
        PrintWarning(warning);
    }
    for (const CaseNote& note : CCaseView(*doc).Notes()) {
        PrintWarning(note.text);
    }
    return 0;
}

}  // namespace

void AddSaveCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<SaveOptions>();
    CLI::App* command = app.add_subcommand(
        "save",
        "Build a case, new or from CASE-IN.tqx, with the given inputs and save it as CASE.tqx");
    AddCaseOptions(*command, options->caseOptions);
    AddClassOptions(*command, options->classes);
    command->add_flag("--force", options->force, "Replace CASE.tqx when it exists");
    command
        ->add_option("files", options->files,
                     "The case file to write, then a case file to open first")
        ->type_name("CASE.tqx [CASE-IN.tqx]");
    command->callback([&run, options] {
        // The case file to open starts empty, which stands for a new case; it is set further down
        // only when a second file is named.
        CaseRequest request{options->caseOptions, CheckCaseOptions(options->caseOptions), {}};
        const std::vector<std::string>& files = options->files;
        if (files.empty()) {
            throw CliError{EXIT_USAGE,
                           "save needs the case file to write: tethra-cli save CASE.tqx "
                           "[CASE-IN.tqx] [options]"};
        }
        if (files.size() > 2) {
            throw CliError{EXIT_USAGE, "unexpected argument '" + files[2] +
                                           "': save takes the file to write, a file to open "
                                           "and options"};
        }
        // A quoted shell variable that is not set arrives as an empty word: it counts as a file,
        // so the test for no files does not catch it.
        if (files[0].empty()) {
            throw CliError{EXIT_USAGE,
                           "the case file to write has an empty name: give its name, as in "
                           "tethra-cli save CASE.tqx"};
        }
        if (files.size() == 2) {
            request.caseFile = CheckCaseFileName(files[1]);
        }
        // The table is needed only for this check and is then dropped. The file of classes is
        // loaded even without --class, so a bad one stops the save before anything is written.
        CheckClassId(options->classes, LoadClasses(options->classes));
        run = [request, classes = options->classes, target = files[0], force = options->force] {
            return RunSave(request, classes, target, force);
        };
    });
}
