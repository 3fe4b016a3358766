// The synthetic Karvell University: colleges, departments, curricula, students
// and their grades. Every value derives from a hash of the seed and the thing it
// describes, so any one exam can be generated alone and always comes out the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct College {
    std::string code; // four digits
    std::string name; // empty: not on record
};

struct Department {
    std::string branch; // three digits
    std::string name;   // short name, e.g. CSE
    std::string fullName;
    std::string codePrefix; // subject code prefix, e.g. CS
};

struct Subject {
    int semester = 0;
    std::string code;
    std::string name;
    double credits = 0;
    int order = 0;
    bool practical = false;
    double difficulty = 0;
};

struct Student {
    std::string htno;
    std::string name;
    bool male = true;
    int year = 0;
    int roll = 0;
    size_t college = 0;
    size_t department = 0;
    int fixture = -1; // index into Fixture list, or -1
};

struct Batch {
    int year = 0;
    int published = 0; // semesters whose results are out
};

// TopperTwin sits exactly the topper's grades, so the two share every rank.
enum class Profile { Topper, TopperTwin, Backlogs, Detained, Malpractice, Ordinary };

struct Fixture {
    std::string htno;
    std::string name;
    bool male;
    Profile profile;
    std::string purpose; // what display case it covers
};

enum class Scale { Demo, University };

class University {
public:
    University(Scale scale, uint64_t seed);

    const std::vector<College>& colleges() const { return colleges_; }
    const std::vector<Department>& departments() const { return departments_; }
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Student>& students() const { return students_; }
    const std::vector<Fixture>& fixtures() const { return fixtures_; }

    // Curriculum of a branch for an enrolment year (the same for every year here).
    const std::vector<Subject>& curriculum(size_t department) const { return curricula_[department]; }

    // Grades of one student in one semester, in curriculum order; empty when the
    // student has no results in that semester (lateral entry before joining,
    // detained earlier, not published).
    std::vector<std::string> grades(const Student& s, int semester) const;

private:
    void addStudents(size_t college, size_t department, int year, int regular, int lateral);
    int detainedSemester(const Student& s) const;

    Scale scale_;
    uint64_t seed_;
    std::vector<College> colleges_;
    std::vector<Department> departments_;
    std::vector<Batch> batches_;
    std::vector<Student> students_;
    std::vector<Fixture> fixtures_;
    std::vector<std::vector<Subject>> curricula_;
};

} // namespace datagen
