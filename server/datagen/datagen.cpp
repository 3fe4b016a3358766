// tallyra-datagen: writes the synthetic university as the CSV files an operator
// imports with server/datagen/import.
//
//   tallyra-datagen --scale demo|university [--seed N] --out DIR [--no-results]
//       colleges.csv departments.csv subjects.csv students.csv, exams.txt (one
//       "YEAR SEMESTER" line per published exam) and, unless --no-results,
//       results-YEAR-sSEMESTER.csv for each exam.
//   tallyra-datagen --scale demo|university [--seed N] --results YEAR SEMESTER
//       that exam's results on standard output (for streaming into the import).
//   tallyra-datagen --scale demo|university [--seed N] --fixtures
//       the named fixture students, one "HTNO<TAB>what it shows" line each.

#include "model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace datagen;

namespace {

// Builds CSV rows in memory and writes them in large blocks. Rows are chained calls of field() and
// number() closed by end(); the destructor writes what is left, so the object must go out of scope
// before the file is complete. A failed write ends the program with status 1.
class CsvFile {
public:
    // Borrows an open stream such as stdout, which is flushed into but not closed.
    explicit CsvFile(FILE* f) : f_(f) {}
    CsvFile(const std::filesystem::path& path) : f_(std::fopen(path.c_str(), "w")), owned_(true)
    {
        if (!f_) {
            std::fprintf(stderr, "tallyra-datagen: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    ~CsvFile()
    {
        flush();
        if (owned_) std::fclose(f_);
    }
    // Quotes a value only if it holds a comma, a quote or a line feed, and doubles inner quotes: a
    // "b", c becomes "a ""b"", c". An empty value leaves an empty column.
    CsvFile& field(const std::string& v)
    {
        sep();
        const bool quote = v.find_first_of(",\"\n") != std::string::npos;
        if (quote) buf_ += '"';
        for (char c : v) {
            if (c == '"') buf_ += '"';
            buf_ += c;
        }
        if (quote) buf_ += '"';
        return *this;
    }
    CsvFile& number(double v)
    {
        sep();
        char tmp[32];
        // %g drops trailing zeros, so 4 is written as 4 and 1.5 as 1.5. It keeps six significant
        // digits, enough for years and credits.
        std::snprintf(tmp, sizeof tmp, "%g", v);
        buf_ += tmp;
        return *this;
    }
    void end()
    {
        buf_ += '\n';
        first_ = true;
        // Flushing between rows keeps the buffer near 64 KiB however long the file gets.
        if (buf_.size() > (1 << 16)) flush();
    }

private:
    void sep()
    {
        if (!first_) buf_ += ',';
        first_ = false;
    }
    void flush()
    {
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size()) {
            std::fprintf(stderr, "tallyra-datagen: write failed\n");
            std::exit(1);
        }
        buf_.clear();
    }
    FILE* f_;
    bool owned_ = false;
    bool first_ = true;
    std::string buf_;
};

// Writes one row per student and subject of one exam. grades() returns bare grades in curriculum
// order, so the loop must apply the same semester filter as grades() for k to stay on the matching
// subject.
void writeResults(const University& u, int year, int semester, CsvFile& out)
{
    out.field("htno").field("subcode").field("grade").end();
    for (const Student& s : u.students()) {
        if (s.year != year) continue;
        const auto grades = u.grades(s, semester);
        // Empty means the student has no part in this exam, for example a lateral entrant in
        // semester 2.
        if (grades.empty()) continue;
        size_t k = 0;
        for (const Subject& sub : u.curriculum(s.department))
            if (sub.semester == semester) out.field(s.htno).field(sub.code).field(grades[k++]).end();
    }
}

// Writes the full data set into a folder, which is created along with missing parents. Each CSV
// file sits in its own block so that it is flushed and closed before the next one is opened.
void writeAll(const University& u, const std::filesystem::path& dir, bool results)
{
    std::filesystem::create_directories(dir);
    {
        CsvFile f(dir / "colleges.csv");
        f.field("code").field("name").end();
        for (const College& c : u.colleges()) {
            f.field(c.code);
            f.field(c.name); // empty = no name on record
            f.end();
        }
    }
    {
        CsvFile f(dir / "departments.csv");
        f.field("branch").field("name").field("full_name").end();
        for (const Department& d : u.departments())
            f.field(d.branch).field(d.name).field(d.fullName).end();
    }
    {
        CsvFile f(dir / "subjects.csv");
        f.field("year")
            .field("branch")
            .field("semester")
            .field("subcode")
            .field("name")
            .field("credits")
            .field("display_order")
            .end();
        // The curriculum is repeated for each batch year, including a batch with no published exam
        // yet.
        for (const Batch& b : u.batches())
            for (size_t d = 0; d < u.departments().size(); ++d)
                for (const Subject& s : u.curriculum(d))
                    f.number(b.year)
                        .field(u.departments()[d].branch)
                        .number(s.semester)
                        .field(s.code)
                        .field(s.name)
                        .number(s.credits)
                        .number(s.order)
                        .end();
    }
    {
        CsvFile f(dir / "students.csv");
        f.field("htno").field("name").field("gender").end();
        for (const Student& s : u.students())
            f.field(s.htno).field(s.name).field(s.male ? "MALE" : "FEMALE").end();
    }
    FILE* exams = std::fopen((dir / "exams.txt").c_str(), "w");
    if (!exams) {
        std::fprintf(stderr, "tallyra-datagen: cannot write %s\n", (dir / "exams.txt").c_str());
        std::exit(1);
    }
    for (const Batch& b : u.batches())
        for (int sem = 1; sem <= b.published; ++sem) {
            std::fprintf(exams, "%d %d\n", b.year, sem);
            if (results) {
                // Gives names like results-2021-s1.csv. The object ends with each turn, so one
                // results file is open at a time.
                CsvFile f(dir / ("results-" + std::to_string(b.year) + "-s" + std::to_string(sem) + ".csv"));
                writeResults(u, b.year, sem, f);
            }
        }
    std::fclose(exams);
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: tallyra-datagen --scale demo|university [--seed N] "
                         "(--out DIR [--no-results] | --results YEAR SEMESTER | --fixtures)\n");
    std::exit(2);
}

} // namespace

// Parses the options, builds the model and runs one mode. If several modes are given, --fixtures
// wins over --results, and --results over --out. Status 2 means wrong usage and 1 an unknown exam
// or a failed write.
int main(int argc, char** argv)
{
    Scale scale = Scale::Demo;
    bool scaleGiven = false;
    uint64_t seed = 20240601;
    std::string out;
    bool results = true, fixtures = false;
    int year = 0, semester = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the option's value and moves i past it, so --results 2022 3 calls it twice and the
        // loop goes on after the 3.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--scale") {
            const std::string v = next();
            if (v == "demo")
                scale = Scale::Demo;
            else if (v == "university")
                scale = Scale::University;
            else
                usage();
            scaleGiven = true;
        } else if (a == "--seed") {
            seed = std::strtoull(next().c_str(), nullptr, 10);
        } else if (a == "--out") {
            out = next();
        } else if (a == "--no-results") {
            results = false;
        } else if (a == "--results") {
            year = std::atoi(next().c_str());
            semester = std::atoi(next().c_str());
        } else if (a == "--fixtures") {
            fixtures = true;
        } else {
            usage();
        }
    }
    // A year of 0 stands for no --results, which is also what atoi gives for text that is not a
    // number.
    if (!scaleGiven || (out.empty() && !year && !fixtures)) usage();

    const University u(scale, seed);
    if (fixtures) {
        for (const Fixture& f : u.fixtures())
            std::printf("%s\t%s\n", f.htno.c_str(), f.purpose.c_str());
        return 0;
    }
    if (year) {
        // grades() needs a year that has a batch, and an unpublished semester would give a file
        // with just a header, so both are checked before any output.
        bool known = false;
        for (const Batch& b : u.batches())
            known = known || (b.year == year && semester >= 1 && semester <= b.published);
        if (!known) {
            std::fprintf(stderr, "tallyra-datagen: no published exam %d semester %d\n", year, semester);
            return 1;
        }
        CsvFile f(stdout);
        writeResults(u, year, semester, f);
        return 0;
    }
    writeAll(u, out, results);
    return 0;
}
