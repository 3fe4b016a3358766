// The gateway's password hashing: bcrypt in the format pgcrypto's crypt() makes and reads, so the hashes
// of accounts made while the database hashed keep working, and the database still reads the gateway's.
#include <gtest/gtest.h>

#include "gateway_test_support.h"
#include "password_hasher.h"

#include <regex>

using namespace gwtest;
using tallyra::PasswordHasher;

TEST(PasswordHasher, MakesSaltedCost10HashesAndChecksThem)
{
    PasswordHasher hasher(2, 8);
    const std::string hash = hasher.hash("a-good-password");
    EXPECT_TRUE(std::regex_match(hash, std::regex(R"(\$2a\$10\$[./A-Za-z0-9]{53})"))) << hash;
    EXPECT_NE(hasher.hash("a-good-password"), hash) << "every hash has its own salt";
    EXPECT_TRUE(hasher.matches("a-good-password", hash));
    for (const std::string &wrong : {"a-good-passwor", "a-good-password!", "A-good-password", ""})
        EXPECT_FALSE(hasher.matches(wrong, hash)) << wrong;
    EXPECT_FALSE(hasher.matches("a-good-password", std::nullopt)) << "no stored hash matches nothing";
    EXPECT_FALSE(hasher.matches("a-good-password", "not a hash"));
}

TEST(PasswordHasher, ReadsTheDatabasesHashesAndTheDatabaseReadsItsOwn)
{
    PasswordHasher hasher(1, 8);
    Db db;
    const auto made_by_database =
        db.value("select extensions.crypt('pass-wörd', extensions.gen_salt('bf', 10))").value_or("");
    EXPECT_TRUE(hasher.matches("pass-wörd", made_by_database)) << made_by_database;
    EXPECT_FALSE(hasher.matches("pass-word", made_by_database));
    const std::string made_by_gateway = hasher.hash("pass-wörd");
    EXPECT_EQ(db.value("select extensions.crypt('pass-wörd', $1) = $1", {made_by_gateway}), "t");
}
