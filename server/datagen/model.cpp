/*
 * Generates a repeatable university from a scale and a seed. The constructor builds departments,
 * curricula, colleges, batches and students in that order, since each step uses the earlier ones,
 * and finally marks some students as fixtures. Grades are not stored: grades() works them out on
 * request from the student's number, the subject and the seed. Chance comes from hashes of such
 * keys rather than from a running generator, so a result does not depend on the order of calls.
 */
#include "model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace datagen {
namespace {

// splitmix64: a good 64-bit mix, stable everywhere (std distributions are not).
uint64_t mix(uint64_t x)
{
    // Without this addition an input of 0 would come out as 0. The steps after it are each
    // reversible, so two different inputs never give the same output.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Folds the parts into the seed one at a time, mixing after each, so their order counts: {1, 2}
// and {2, 1} give different values. Callers end many keys with a small constant (1 to 6, or 77)
// that keeps draws for different purposes apart. Reusing a constant with the same key would tie
// two decisions together.
uint64_t hash(uint64_t seed, std::initializer_list<uint64_t> parts)
{
    uint64_t h = mix(seed);
    for (uint64_t p : parts)
        h = mix(h ^ p);
    return h;
}

// Turns a text into a number that can serve as a hash part. Bytes are read as unsigned char so
// that the result does not depend on whether plain char is signed.
uint64_t hashText(const std::string& s)
{
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

// Maps a hash to [0, 1). The upper 53 bits are kept because that is the precision of a double, and
// they are scaled by 2 to the power of -53, so 1.0 itself is never reached.
double uniform(uint64_t h)
{
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

// Draws from a normal distribution with mean 0 and deviation 1 by the Box-Muller method, which
// needs two uniform values; the second comes from mixing the hash once more.
double normal(uint64_t h)
{
    // log(0) is infinite, so the value is held above zero. This also limits the result to about
    // 7.4 either way.
    const double u1 = std::max(uniform(h), 1e-12);
    const double u2 = uniform(mix(h));
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// Names are picked by hash modulo the list's length, so adding, removing or moving an entry gives
// many students another name for the same seed.
const char* const kMaleNames[] = {
    "SAI KIRAN",  "RAVI TEJA", "VAMSHI",       "ARJUN",       "KARTHIK", "NIKHIL",    "ROHIT",      "PRANAY",
    "AKHIL",      "HARSHA",    "VENKATESH",    "SRIKANTH",    "MANOJ",   "RAHUL",     "ANIL KUMAR", "SURESH",
    "MAHESH",     "NAVEEN",    "PAVAN KALYAN", "SANDEEP",     "TARUN",   "VIKRAM",    "ABHINAV",    "ADITYA",
    "GANESH",     "HEMANTH",   "JAGADEESH",    "KIRAN KUMAR", "LOKESH",  "MADHU",     "NARESH",     "PRASHANTH",
    "RAJESH",     "SHIVA",     "SRINIVAS",     "UDAY",        "VISHNU",  "YASHWANTH", "ANUDEEP",    "BHARATH",
    "CHAITANYA",  "DINESH",    "GOUTHAM",      "KOUSHIK",     "MOHAN",   "PRUDHVI",   "RAKESH",     "SATHWIK",
    "TEJA",       "VARUN",     "AJAY",         "DEEPAK",      "HRUTHIK", "KRISHNA",   "NITHIN",     "RAGHAVENDRA",
    "SAI CHARAN", "SUMANTH",   "VINAY",        "YASWANTH"};

const char* const kFemaleNames[] = {
    "SAI PRIYA", "LAKSHMI", "DIVYA",     "SNEHA",      "KAVYA",    "HARIKA",    "MOUNIKA",   "SRAVANI",   "BHAVANA",
    "PRANATHI",  "ANUSHA",  "SWATHI",    "DEEPIKA",    "NIKHITHA", "SAHITHI",   "KEERTHANA", "MEGHANA",   "AKSHAYA",
    "ALEKHYA",   "BINDU",   "CHANDANA",  "DEEKSHITHA", "GAYATHRI", "HASINI",    "JAHNAVI",   "KRUTHIKA",  "LIKHITHA",
    "MANASA",    "NAVYA",   "POOJA",     "RAMYA",      "SAMHITHA", "SHIREESHA", "SINDHU",    "SOUMYA",    "SPANDANA",
    "TEJASWINI", "USHA",    "VAISHNAVI", "VARSHA",     "ANJALI",   "ASHRITHA",  "GREESHMA",  "HARSHITHA", "JYOTHI",
    "KAVERI",    "MADHURI", "NANDINI",   "PAVANI",     "RACHANA",  "RISHITHA",  "SAIKRUPA",  "SHRAVYA",   "SRUTHI",
    "SUPRIYA",   "THANMAI", "VAGDEVI",   "VENNELA",    "VYSHNAVI", "YAMINI"};

const char* const kSurnames[] = {
    "KONDAPALLI",   "REDDY",    "GOUD",        "RAO",        "NAIDU",       "VARMA",     "CHOWDARY",   "SHARMA",
    "YADAV",        "PATEL",    "BANDARI",     "CHILUKURI",  "DASARI",      "GADDAM",    "GUNDU",      "JANGA",
    "KALLURI",      "KATTA",    "KOLLA",       "KOTHAPALLI", "MADDI",       "MALLELA",   "MANDA",      "MEKALA",
    "MUDIRAJ",      "NALLA",    "PALLE",       "PASUPULETI", "PEDDI",       "POTHURAJU", "RACHAKONDA", "SAMALA",
    "SANGEM",       "SIRIGIRI", "SUNKARA",     "TALLAPALLI", "THOTA",       "UPPALA",    "VADDE",      "VEMULA",
    "YELLAPU",      "ADDANKI",  "BOMMAKANTI",  "CHINTHALA",  "DEVARAKONDA", "ENUGULA",   "GANTA",      "JILLELA",
    "KANDULA",      "KUNCHALA", "MARRI",       "NAMALA",     "PINNINTI",    "RAVULA",    "SADDI",      "TIPPANA",
    "VALLABHANENI", "ANUMULA",  "BELLAMKONDA", "CHEKURI"};

// The 40 stems and 6 kinds combine into 240 names. The university scale takes 159 of them, so
// shortening either list must leave at least that many.
const char* const kCollegeStems[] = {"Nallamala",
                                     "Krishnaveni",
                                     "Tungabhadra",
                                     "Pranahita",
                                     "Manjira",
                                     "Penna",
                                     "Kinnera",
                                     "Araku",
                                     "Bhavani",
                                     "Saraswathi",
                                     "Lakshmi Narasimha",
                                     "Sri Sai",
                                     "Godavari Valley",
                                     "Deccan",
                                     "Srisailam",
                                     "Kakatiya Heritage",
                                     "Sahyadri",
                                     "Vindhya",
                                     "Ananta",
                                     "Bhadrachalam",
                                     "Charminar",
                                     "Dharani",
                                     "Eluru",
                                     "Gandhari",
                                     "Himagiri",
                                     "Indrakeeladri",
                                     "Janapada",
                                     "Kalinga",
                                     "Lumbini",
                                     "Mahendra",
                                     "Nagarjuna Sagar",
                                     "Ongole",
                                     "Pushpagiri",
                                     "Ramappa",
                                     "Simhachalam",
                                     "Tirumala",
                                     "Udayagiri",
                                     "Vaigai",
                                     "Warangal Fort",
                                     "Yadadri"};

// The words "for Women" have an effect beyond the name: addStudents looks for them and then admits
// women only.
const char* const kCollegeKinds[] = {"Institute of Technology",
                                     "College of Engineering",
                                     "Engineering College",
                                     "Institute of Engineering and Technology",
                                     "College of Engineering for Women",
                                     "Institute of Science and Technology"};

// Fixed data of one department. The branch code becomes part of each hall ticket number, and the
// prefix starts the codes of the department's own subjects.
struct DepartmentProfile {
    const char* branch;
    const char* name;
    const char* fullName;
    const char* prefix;
    std::vector<const char*> core; // at least 22 theory subjects, taught in order from semester 3
};

// The order of the entries matters. The demo takes the first six, the university the first ten,
// and both add the last one as the small department, so a new regular department must go before
// the last. The fixtures also spell out the branch codes 733 and 790.
const std::vector<DepartmentProfile>& departmentProfiles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<DepartmentProfile> profiles = {
        {"733",
         "CSE",
         "Computer Science and Engineering",
         "CS",
         {"Discrete Mathematics",
          "Data Structures",
          "Digital Logic Design",
          "Object Oriented Programming",
          "Computer Organization",
          "Probability and Statistics",
          "Design and Analysis of Algorithms",
          "Database Management Systems",
          "Operating Systems",
          "Formal Languages and Automata Theory",
          "Software Engineering",
          "Computer Networks",
          "Compiler Design",
          "Web Technologies",
          "Machine Learning",
          "Cryptography and Network Security",
          "Distributed Systems",
          "Cloud Computing",
          "Artificial Intelligence",
          "Data Mining",
          "Big Data Analytics",
          "Internet of Things"}},
        {"734",
         "ECE",
         "Electronics and Communication Engineering",
         "EC",
         {"Electronic Devices and Circuits",
          "Network Analysis",
          "Signals and Systems",
          "Probability Theory and Stochastic Processes",
          "Analog Circuits",
          "Switching Theory and Logic Design",
          "Electromagnetic Theory",
          "Pulse and Digital Circuits",
          "Analog Communications",
          "Control Systems",
          "Linear Integrated Circuits",
          "Digital Communications",
          "Antennas and Wave Propagation",
          "Microprocessors and Microcontrollers",
          "Digital Signal Processing",
          "VLSI Design",
          "Microwave Engineering",
          "Embedded Systems",
          "Optical Communications",
          "Wireless Communications",
          "Satellite Communications",
          "Digital Image Processing"}},
        {"735",
         "EEE",
         "Electrical and Electronics Engineering",
         "EE",
         {"Electrical Circuit Analysis",
          "Electromagnetic Fields",
          "Electrical Machines - I",
          "Analog Electronics",
          "Network Theory",
          "Digital Electronics",
          "Electrical Machines - II",
          "Power Systems - I",
          "Control Systems",
          "Measurements and Instrumentation",
          "Power Electronics",
          "Power Systems - II",
          "Microprocessors and Microcontrollers",
          "Signals and Systems",
          "Electric Drives",
          "Switchgear and Protection",
          "Power System Operation and Control",
          "High Voltage Engineering",
          "Renewable Energy Systems",
          "Utilization of Electrical Energy",
          "Smart Grid Technologies",
          "HVDC Transmission"}},
        {"736",
         "MECH",
         "Mechanical Engineering",
         "ME",
         {"Engineering Mechanics",
          "Thermodynamics",
          "Material Science and Metallurgy",
          "Mechanics of Solids",
          "Production Technology",
          "Kinematics of Machinery",
          "Fluid Mechanics and Hydraulic Machines",
          "Applied Thermodynamics",
          "Machine Drawing",
          "Dynamics of Machinery",
          "Design of Machine Members - I",
          "Metal Cutting and Machine Tools",
          "Heat Transfer",
          "Design of Machine Members - II",
          "Metrology",
          "Operations Research",
          "Refrigeration and Air Conditioning",
          "CAD and CAM",
          "Finite Element Methods",
          "Automobile Engineering",
          "Robotics",
          "Power Plant Engineering"}},
        {"737",
         "CIVIL",
         "Civil Engineering",
         "CE",
         {"Building Materials and Construction",
          "Surveying",
          "Strength of Materials - I",
          "Fluid Mechanics",
          "Engineering Geology",
          "Strength of Materials - II",
          "Hydraulics and Hydraulic Machinery",
          "Structural Analysis - I",
          "Concrete Technology",
          "Reinforced Concrete Design",
          "Structural Analysis - II",
          "Geotechnical Engineering",
          "Transportation Engineering",
          "Environmental Engineering",
          "Steel Structures",
          "Water Resources Engineering",
          "Foundation Engineering",
          "Estimation and Costing",
          "Prestressed Concrete",
          "Remote Sensing and GIS",
          "Construction Management",
          "Earthquake Resistant Design"}},
        {"748",
         "IT",
         "Information Technology",
         "IT",
         {"Discrete Structures",
          "Data Structures",
          "Digital Electronics",
          "Java Programming",
          "Computer Architecture",
          "Probability and Statistics",
          "Algorithm Design",
          "Database Systems",
          "Operating Systems",
          "Theory of Computation",
          "Software Engineering",
          "Data Communication and Networks",
          "Web Programming",
          "Information Security",
          "Machine Learning",
          "Mobile Application Development",
          "Cloud Computing",
          "Data Science",
          "Deep Learning",
          "Blockchain Technology",
          "DevOps",
          "Human Computer Interaction"}},
        {"749",
         "AIML",
         "Artificial Intelligence and Machine Learning",
         "AM",
         {"Discrete Mathematics",
          "Data Structures",
          "Python Programming",
          "Linear Algebra for Machine Learning",
          "Computer Organization",
          "Probability and Statistics",
          "Design and Analysis of Algorithms",
          "Database Management Systems",
          "Operating Systems",
          "Artificial Intelligence",
          "Machine Learning",
          "Computer Networks",
          "Deep Learning",
          "Natural Language Processing",
          "Computer Vision",
          "Reinforcement Learning",
          "Big Data Analytics",
          "Speech Processing",
          "Generative Models",
          "Robotic Process Automation",
          "Explainable AI",
          "Knowledge Representation"}},
        {"750",
         "CSD",
         "Computer Science and Design",
         "CD",
         {"Discrete Mathematics",
          "Data Structures",
          "Design Thinking",
          "Object Oriented Programming",
          "Computer Organization",
          "Visual Design Principles",
          "Design and Analysis of Algorithms",
          "Database Management Systems",
          "Operating Systems",
          "User Experience Design",
          "Software Engineering",
          "Computer Networks",
          "Computer Graphics",
          "Web Design",
          "Interaction Design",
          "Game Design",
          "Augmented and Virtual Reality",
          "Animation Techniques",
          "Product Design",
          "Design Research",
          "Information Visualization",
          "Digital Media"}},
        {"751",
         "CHEM",
         "Chemical Engineering",
         "CH",
         {"Chemical Process Calculations",
          "Fluid Mechanics for Chemical Engineers",
          "Organic Chemistry",
          "Chemical Engineering Thermodynamics - I",
          "Mechanical Unit Operations",
          "Physical Chemistry",
          "Heat Transfer Operations",
          "Chemical Engineering Thermodynamics - II",
          "Mass Transfer Operations - I",
          "Chemical Reaction Engineering - I",
          "Process Instrumentation",
          "Mass Transfer Operations - II",
          "Chemical Reaction Engineering - II",
          "Process Dynamics and Control",
          "Transport Phenomena",
          "Chemical Technology",
          "Process Equipment Design",
          "Petroleum Refining",
          "Biochemical Engineering",
          "Polymer Technology",
          "Plant Design and Economics",
          "Process Safety"}},
        {"752",
         "AERO",
         "Aeronautical Engineering",
         "AE",
         {"Aircraft Materials",
          "Aero Thermodynamics",
          "Mechanics of Solids",
          "Fluid Mechanics",
          "Introduction to Aerospace Engineering",
          "Aircraft Production Technology",
          "Low Speed Aerodynamics",
          "Aircraft Structures - I",
          "Aircraft Propulsion",
          "High Speed Aerodynamics",
          "Aircraft Structures - II",
          "Flight Mechanics",
          "Space Mechanics",
          "Aircraft Systems",
          "Computational Fluid Dynamics",
          "Avionics",
          "Rocket Propulsion",
          "Aircraft Design",
          "Helicopter Engineering",
          "Wind Tunnel Techniques",
          "Airframe Maintenance",
          "Unmanned Aerial Vehicles"}},
        // Offered by one college only: its classes are too small for subject statistics.
        {"790",
         "MINING",
         "Mining Engineering",
         "MN",
         {"Introduction to Mining", "Mine Surveying",   "Mining Geology",           "Mine Development",
          "Rock Mechanics",         "Mine Ventilation", "Surface Mining",           "Underground Coal Mining",
          "Mine Environment",       "Mine Legislation", "Mineral Processing",       "Mine Planning",
          "Drilling and Blasting",  "Mine Safety",      "Mine Economics",           "Mine Machinery",
          "Ground Control",         "Metal Mining",     "Mine Systems Engineering", "Tunnelling",
          "Rock Excavation",        "Mine Closure"}},
    };
    return profiles;
}

// Pads with zeros on the left: pad(1, 3) gives 001. A value wider than the width is not cut, so
// pad(301, 2) gives 301.
std::string pad(int value, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// Lists a department's subjects for the eight semesters. The order of the add() calls is part of
// the result: it sets the display order, the order of the grades, and the positions at which
// grades() places the fixtures' failures.
std::vector<Subject> buildCurriculum(const DepartmentProfile& d, uint64_t seed)
{
    std::vector<Subject> out;
    auto add = [&](int sem, std::string code, std::string name, double credits, bool practical) {
        Subject s;
        s.semester = sem;
        s.code = std::move(code);
        s.name = std::move(name);
        s.credits = credits;
        s.practical = practical;
        // Counts the subjects already added for this semester, so numbering starts again at 1 in
        // each one; the first call for semester 2 gets 1 although 11 subjects precede it.
        s.order = 1 + int(std::count_if(out.begin(), out.end(), [&](const Subject& o) { return o.semester == sem; }));
        // Typically within 0.3 either way of zero, and later subtracted from the score, so a
        // positive value lowers grades. The branch is in the key, so a shared first-year subject
        // can be harder in one department than in another.
        s.difficulty = normal(hash(seed, {hashText(d.branch), hashText(s.code)})) * 0.3;
        out.push_back(std::move(s));
    };
    // First year: shared by every branch (same names, so subject analytics pools them).
    add(1, "MA101", "Mathematics - I", 4, false);
    add(1, "PH102", "Engineering Physics", 4, false);
    add(1, "CS103", "Programming for Problem Solving", 3, false);
    add(1, "EN104", "English", 2, false);
    add(1, "ME105", "Engineering Graphics", 3, false);
    add(1, "EE106", "Basic Electrical Engineering", 3, false);
    add(1, "P1L", "Engineering Physics Lab", 1.5, true);
    add(1, "C1L", "Programming for Problem Solving Lab", 1.5, true);
    add(1, "W1L", "Engineering Workshop", 1.5, true);
    add(1, "E1L", "English Language and Communication Skills Lab", 1, true);
    add(1, "MC101", "Environmental Science", 1, false);
    add(2, "MA201", "Mathematics - II", 4, false);
    add(2, "CH202", "Engineering Chemistry", 4, false);
    add(2, "CS203", "Data Structures and C Programming", 3, false);
    add(2, "EC204", "Basic Electronics", 3, false);
    add(2, "ME205", "Engineering Mechanics Basics", 3, false);
    add(2, "MA206", "Numerical Methods", 2, false);
    add(2, "H2L", "Engineering Chemistry Lab", 1.5, true);
    add(2, "D2L", "Data Structures Lab", 1.5, true);
    add(2, "B2L", "Basic Electronics Lab", 1.5, true);
    add(2, "T2L", "IT Workshop", 1, true);
    add(2, "MC201", "Constitution of India", 1, false);

    const std::string p = d.prefix;
    size_t next = 0;
    // Hands out the department's theory subjects one after another. Semesters 3 and 4 take six
    // each, 5 and 6 four each and 7 takes two, which makes 22; at() throws if a profile lists
    // fewer.
    auto core = [&]() { return std::string(d.core.at(next++)); };
    for (int sem = 3; sem <= 6; ++sem) {
        const int theories = sem <= 4 ? 6 : 4;
        std::vector<std::string> labs;
        for (int i = 1; i <= theories; ++i) {
            std::string name = core();
            // The first three theory subjects of a semester get a lab of the same name. The labs
            // are kept aside and added after the theory subjects and electives.
            if (i <= 3) labs.push_back(name + " Lab");
            // For prefix CS in semester 3 this gives CS301 to CS306; the first two carry 4 credits
            // and the rest 3.
            add(sem, p + std::to_string(sem) + pad(i, 2), name, i <= 2 ? 4 : 3, false);
        }
        // Semesters 5 and 6 have two electives in place of two of the theory subjects.
        if (sem >= 5) {
            add(sem, p + std::to_string(sem) + "PE", "Professional Elective - " + std::string(sem == 5 ? "I" : "II"), 3,
                false);
            add(sem, p + std::to_string(sem) + "OE", "Open Elective - " + std::string(sem == 5 ? "I" : "II"), 3, false);
        }
        for (size_t i = 0; i < labs.size(); ++i)
            add(sem, p + std::to_string(sem) + "L" + std::to_string(i + 1), labs[i], 1.5, true);
        // The code has no department prefix, so departments share it: MC301 in semester 3, MC401
        // in semester 4. The name alternates between odd and even semesters.
        add(sem, "MC" + std::to_string(sem) + "01",
            sem % 2 ? "Gender Sensitization" : "Essence of Indian Traditional Knowledge", 1, false);
    }
    add(7, p + "701", core(), 3, false);
    add(7, p + "702", core(), 3, false);
    add(7, p + "7PE", "Professional Elective - III", 3, false);
    add(7, p + "7PF", "Professional Elective - IV", 3, false);
    add(7, p + "7OE", "Open Elective - III", 3, false);
    // Five entries back is subject 701 here. This call adds one entry, so the same expression on
    // the next line finds 702. Inserting a subject between 701 and these lines would give the labs
    // wrong names.
    add(7, p + "7L1", out[out.size() - 5].name + " Lab", 1.5, true);
    add(7, p + "7L2", out[out.size() - 5].name + " Lab", 1.5, true);
    add(7, p + "7SM", "Industrial Oriented Mini Project", 2, true);
    add(7, p + "7P1", "Project Stage - I", 4, true);
    add(7, "MC701", "Professional Ethics", 1, false);
    add(8, p + "8PE", "Professional Elective - V", 3, false);
    add(8, p + "8PF", "Professional Elective - VI", 3, false);
    add(8, p + "8OE", "Open Elective - IV", 3, false);
    add(8, p + "8SE", "Technical Seminar", 2, true);
    add(8, p + "8P2", "Project Stage - II", 8, true);
    add(8, p + "8IN", "Internship", 2, true);
    return out;
}

} // namespace

// Fills the whole model except the grades. Demo has 8 named colleges and up to 12 regular entrants
// per class, the university 160 colleges and 54; both add one college without a name and one small
// department.
University::University(Scale scale, uint64_t seed) : scale_(scale), seed_(seed)
{
    const auto& profiles = departmentProfiles();
    const bool demo = scale == Scale::Demo;

    // Departments: demo has six regular ones, the university ten; both have the small one.
    const size_t regularDepartments = demo ? 6 : 10;
    for (size_t i = 0; i < regularDepartments; ++i)
        departments_.push_back({profiles[i].branch, profiles[i].name, profiles[i].fullName, profiles[i].prefix});
    departments_.push_back(
        {profiles.back().branch, profiles.back().name, profiles.back().fullName, profiles.back().prefix});
    // Keeps curricula_ parallel to departments_, so one department index serves both. The last
    // index belongs to the small department, whose profile is the last one and not profiles[i].
    for (size_t i = 0; i < departments_.size(); ++i) {
        const auto& profile = i < regularDepartments ? profiles[i] : profiles.back();
        curricula_.push_back(buildCurriculum(profile, seed_));
    }

    // Colleges: distinct names from stem × kind, in a seeded order.
    const size_t collegeCount = demo ? 8 : 160;
    std::vector<std::string> names;
    for (const char* stem : kCollegeStems)
        for (const char* kind : kCollegeKinds)
            names.push_back(std::string(stem) + " " + kind);
    // Sorting by a hash of the name shuffles the list in a way that depends on the seed alone, so
    // similar names do not end up side by side.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return hash(seed_, {hashText(a)}) < hash(seed_, {hashText(b)});
    });
    const int firstCode = demo ? 1601 : 1001;
    // The first college has a fixed name and code and offers each department in both scales, since
    // most fixtures belong to it. Generated names therefore start at the second college, hence
    // names[i - 1] below.
    colleges_.push_back({std::to_string(firstCode), "Karvell University College of Engineering"});
    for (size_t i = 1; i < collegeCount; ++i)
        colleges_.push_back({std::to_string(firstCode + int(i)), names[i - 1]});
    // A college whose name is not on record yet.
    colleges_.push_back({demo ? "1699" : "1999", ""});

    // Each pair is the year of entry and the number of semesters with published results. The demo
    // includes a batch with none, to cover an empty result list.
    if (demo)
        batches_ = {{2021, 7}, {2022, 5}, {2023, 3}, {2024, 1}, {2025, 0}};
    else
        batches_ = {{2021, 8}, {2022, 6}, {2023, 4}, {2024, 2}};

    // The last college and the last department are left out of the regular loops below and get
    // their few students separately.
    const size_t nameless = colleges_.size() - 1;
    const size_t small = departments_.size() - 1;
    const int regular = demo ? 12 : 54;
    const int lateral = demo ? 2 : 6;
    // Students are stored by batch, then college, department and roll, and the output files keep
    // that order. The university scale gives 4 x 160 x 10 x (54 + 6) students plus 30 and 3, so
    // 384033.
    for (const Batch& b : batches_) {
        // A batch with fewer than two published semesters has not got that far, so the demo's 2024
        // batch has no lateral entrants.
        const int laterals = b.published >= 2 ? lateral : 0; // they join in the second year
        for (size_t c = 0; c < nameless; ++c)
            for (size_t d = 0; d < small; ++d) {
                // In the demo, colleges other than the first offer about four in five departments.
                if (demo && c > 0 && uniform(hash(seed_, {c, d, 77})) > 0.8) continue;
                addStudents(c, d, b.year, regular, laterals);
            }
        if (b.year == 2021) addStudents(nameless, 0, b.year, demo ? 6 : 30, 0);
        if (b.year == 2023) addStudents(0, small, b.year, 3, 0);
    }

    // Named students covering every case the screens draw (see server/README.md).
    const std::string c0 = colleges_[0].code;
    // Each number must be one that the loops above have generated, since fixtures are matched to
    // existing students and add none. Changing class sizes, branch codes or batch years can leave
    // an entry without a student.
    fixtures_ = {
        {c0 + "21733001", "ANUMULA SAI PRIYA", false, Profile::Topper, "passed, every rank (demo hall ticket number)"},
        {c0 + "21733005", "BODA SRI HARSHA", true, Profile::TopperTwin, "tied with the topper in every rank"},
        {c0 + "21733002", "GADDAM RAVI TEJA", true, Profile::Backlogs, "failed with backlogs"},
        {c0 + "21733003", "KOLLA MEGHANA", false, Profile::Detained, "detained: CGPA absent, SGPA X without backlogs"},
        {c0 + "21733004", "PEDDI ARJUN", true, Profile::Malpractice, "malpractice: SGPA X with backlogs"},
        {colleges_[nameless].code + "21733001", "THOTA VARSHA", false, Profile::Ordinary, "college name not on record"},
        {c0 + "22733301", "VEMULA KARTHIK", true, Profile::Ordinary, "lateral entry (semesters from the third)"},
        {c0 + (demo ? "25733001" : "24733001"), "NALLA DIVYA", false, Profile::Ordinary,
         demo ? "nothing published yet: empty semester list" : "two semesters published"},
        {c0 + "23790001", "SAMALA NAVEEN", true, Profile::Ordinary, "small department: subjects without statistics"},
    };
    std::map<std::string, int> byHtno;
    for (size_t i = 0; i < fixtures_.size(); ++i)
        byHtno[fixtures_[i].htno] = int(i);
    // Marks the matching students and replaces their name and gender. The index into fixtures_ is
    // what later gives them their profile; college, department, year and roll stay as generated.
    for (Student& s : students_) {
        auto it = byHtno.find(s.htno);
        if (it == byHtno.end()) continue;
        s.fixture = it->second;
        s.name = fixtures_[size_t(it->second)].name;
        s.male = fixtures_[size_t(it->second)].male;
    }
}

// Adds one class to students_. It reads colleges_ and departments_ by index, so both must be
// filled before the first call.
void University::addStudents(size_t college, size_t department, int year, int regular, int lateral)
{
    auto add = [&](int roll) {
        Student s;
        s.college = college;
        s.department = department;
        s.year = year;
        s.roll = roll;
        // College code, two-digit year, branch and three-digit roll: 1601, 21, 733 and 001 give
        // 160121733001. The number is unique and is the key for the student's later draws, so
        // changing its format changes names and grades too.
        s.htno = colleges_[college].code + pad(year % 100, 2) + departments_[department].branch + pad(roll, 3);
        const uint64_t h = hash(seed_, {hashText(s.htno), 1});
        // Fewer women in the mechanical and civil classes, about even in computing.
        const double womenShare =
            departments_[department].name == "MECH" || departments_[department].name == "CIVIL" ? 0.18 : 0.42;
        // A college for women admits women only.
        const bool forWomen = colleges_[college].name.find("for Women") != std::string::npos;
        // With a draw of 0.30 the student is a man in MECH, where 0.30 is above 0.18, and a woman
        // in CSE, where it is below 0.42.
        s.male = !forWomen && uniform(h) >= womenShare;
        const auto& given = s.male ? kMaleNames : kFemaleNames;
        const size_t givenCount = s.male ? std::size(kMaleNames) : std::size(kFemaleNames);
        // Surname and given name use different hashes. The lists are equally long, so a shared
        // hash would pair each surname with one fixed given name.
        s.name = std::string(kSurnames[mix(h) % std::size(kSurnames)]) + " " + given[mix(h + 1) % givenCount];
        students_.push_back(std::move(s));
    };
    for (int r = 1; r <= regular; ++r)
        add(r);
    // Lateral entrants get rolls from 301. Other methods recognise them by a roll of 300 or more,
    // so a regular class must stay below that.
    for (int r = 1; r <= lateral; ++r)
        add(300 + r);
}

// Returns the semester in which the student is held back, or 0 for none. Fixtures are decided by
// their profile alone, so chance cannot spoil the case they show.
int University::detainedSemester(const Student& s) const
{
    if (s.fixture >= 0) return fixtures_[size_t(s.fixture)].profile == Profile::Detained ? 5 : 0;
    // The first semester whose draw falls below 0.002 wins, about 1.6 percent over eight
    // semesters. Lateral entrants start at 3 because they have no earlier semesters. The result
    // may lie beyond the published ones and then has no effect yet.
    for (int sem = s.roll >= 300 ? 3 : 1; sem <= 8; ++sem)
        if (uniform(hash(seed_, {hashText(s.htno), uint64_t(sem), 3})) < 0.002) return sem;
    return 0;
}

// Returns one grade per subject of the semester, in curriculum order, or an empty list if the
// student has no result there. Repeated calls give the same list. The student must belong to this
// model, so that a batch exists for the year, and semesters count from 1.
std::vector<std::string> University::grades(const Student& s, int semester) const
{
    std::vector<std::string> out;
    const Batch& batch =
        *std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.year == s.year; });
    if (semester > batch.published || (s.roll >= 300 && semester < 3)) return out;
    const int detained = detainedSemester(s);
    // The detained semester itself still gives a row of DT grades; the ones after it give nothing.
    // The Detained fixture thus has grades for 1 to 4, DT in 5 and no results from 6 on.
    if (detained && semester > detained) return out;

    const Profile profile = s.fixture >= 0 ? fixtures_[size_t(s.fixture)].profile : Profile::Ordinary;
    // The twin returns the topper's own list, which makes the tie exact in each semester. Both are
    // in the same batch and department, so the grades fit the twin's subjects. The topper has
    // another profile, so the call goes one level deep.
    if (profile == Profile::TopperTwin) {
        const auto topper = std::find_if(students_.begin(), students_.end(), [this](const Student& other) {
            return other.fixture >= 0 && fixtures_[size_t(other.fixture)].profile == Profile::Topper;
        });
        if (topper != students_.end()) return grades(*topper, semester);
    }
    const uint64_t sh = hashText(s.htno);
    // One value per student for all semesters, so a strong student tends to stay strong. The
    // topper's 2.6 is fixed instead of drawn.
    const double ability = profile == Profile::Topper ? 2.6 : normal(hash(seed_, {sh, 2}));
    // A few students turn in a blank semester or are caught copying in one subject.
    const bool fixture = s.fixture >= 0;
    const bool wholeSemesterAbsent = !fixture && uniform(hash(seed_, {sh, uint64_t(semester), 4})) < 0.001;
    int malpracticeAt = -1;
    const auto& subjects = curricula_[s.department];
    // Positions in the curriculum of this semester's subjects. Each of the semesters 1 to 8 has
    // some, so the remainder below never divides by zero.
    std::vector<size_t> taken;
    for (size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].semester == semester) taken.push_back(i);
    // The fixture gets MP in its second subject of semester 3. For other students malpracticeAt
    // stays -1, which matches no subject, unless the draw picks one.
    if (profile == Profile::Malpractice && semester == 3)
        malpracticeAt = 1;
    else if (!fixture && uniform(hash(seed_, {sh, uint64_t(semester), 5})) < 0.003)
        malpracticeAt = int(mix(hash(seed_, {sh, uint64_t(semester), 6})) % taken.size());

    // The checks go from the widest case to the narrowest: detained, absent for the semester,
    // malpractice, absent in one subject, then an ordinary score. The first match adds its mark
    // and moves on, so each subject gets exactly one entry.
    for (size_t k = 0; k < taken.size(); ++k) {
        const Subject& sub = subjects[taken[k]];
        if (semester == detained) {
            out.push_back("DT");
            continue;
        }
        if (wholeSemesterAbsent) {
            out.push_back("Ab");
            continue;
        }
        if (int(k) == malpracticeAt) {
            out.push_back("MP");
            continue;
        }
        // The subject code is part of the key, so a student does better in some subjects than in
        // others.
        const uint64_t h = hash(seed_, {sh, hashText(sub.code), uint64_t(semester)});
        if (!fixture && uniform(h) < 0.006) {
            out.push_back("Ab");
            continue;
        }
        // Ability weighs slightly more than the luck of the single paper, and practicals get a
        // bonus. With ability, luck and difficulty all 0, a theory subject scores 0 and gets C,
        // while a lab scores 0.9 and gets A. Luck uses mix(h) because h itself has already decided
        // the absence.
        double score = ability * 0.85 + normal(mix(h)) * 0.75 - sub.difficulty + (sub.practical ? 0.9 : 0.0);
        // 0.95 lies above the limit for A, so the topper never gets less than an A.
        if (profile == Profile::Topper) score = std::max(score, 0.95);
        if (fixture && profile != Profile::Backlogs)
            score = std::max(score, -1.2); // a fixture shows its one case, not chance failures
        if (profile == Profile::Backlogs) {
            // Two backlogs in the second semester and one in the fourth; passes the rest.
            const bool fail = (semester == 2 && (k == 0 || k == 2)) || (semester == 4 && k == 1);
            // -3.0 falls below the last limit and gives F. The floor of -1.2 lies just above -1.3,
            // so the other subjects get at least D.
            score = fail ? -3.0 : std::max(score, -1.2);
        }
        // The first limit that the score exceeds decides. Limits are exclusive, so exactly 0.8 is
        // a B. The floors of 0.95 and -1.2 above depend on these numbers and must move with them.
        const char* grade = score > 1.5     ? "S"
                            : score > 0.8   ? "A"
                            : score > 0.1   ? "B"
                            : score > -0.6  ? "C"
                            : score > -1.3  ? "D"
                            : score > -2.05 ? "E"
                                            : "F";
        out.push_back(grade);
    }
    return out;
}

} // namespace datagen
