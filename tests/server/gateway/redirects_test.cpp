// The redirect allow-list compares parsed origins: what passes for an allowed host as text does not.
#include <gtest/gtest.h>

#include "redirects.h"

using tallyra::RedirectAllowList;

TEST(Redirects, OnlyAllowedOriginsPass)
{
    const RedirectAllowList list({"tallyra://*", "http://127.0.0.1:*", "http://localhost:*"});
    struct Case {
        const char *url;
        bool allowed;
    };
    for (const Case &c : std::vector<Case>{
             {"tallyra://reset-password", true},
             {"TALLYRA://reset-password?x=1#y", true},
             {"http://127.0.0.1:5555/callback?code=1", true},
             {"http://localhost/", true},
             {"http://LOCALHOST:3000", true},
             // User-info puts the real host after the '@'.
             {"http://127.0.0.1:1@evil.example/", false},
             {"http://localhost:80@evil.example/x", false},
             {"http://127.0.0.1@evil.example", false},
             {"tallyra://x@evil.example", false},
             // Backslashes, encodings and look-alikes.
             {"http://127.0.0.1:1\\@evil.example/", false},
             {"http://127.0.0.1\\evil.example", false},
             {"http://127.0.0.1%40evil.example/", false},
             {"http://127.0.0.1%2F@evil.example/", false},
             {"http://127.0.0.1.evil.example/", false},
             {"http://localhost.evil.example:80/", false},
             {"http://evil.example/?next=http://127.0.0.1", false},
             {"http://127.0.0.1 @evil.example", false},
             {"http://127.0.0.1\t/", false},
             {"http://l\xc3\xb6"
              "calhost/",
              false},
             // Other schemes, ports and shapes.
             {"https://127.0.0.1/", false},
             {"javascript://127.0.0.1/%0aalert(1)", false},
             {"http:127.0.0.1", false},
             {"//127.0.0.1/", false},
             {"http://127.0.0.1:99999/", false},
             {"http://127.0.0.1:/", false},
             {"http://[::1]:80/", false},
             {"", false},
         })
        EXPECT_EQ(list.allows(c.url), c.allowed) << c.url;
}

TEST(Redirects, EntriesNameOriginsOnly)
{
    EXPECT_TRUE(tallyra::parse_allow_entry("https://app.example:8443"));
    EXPECT_TRUE(tallyra::parse_allow_entry("http://127.0.0.1:*"));
    EXPECT_FALSE(tallyra::parse_allow_entry("http://127.0.0.1:*/callback"));
    EXPECT_FALSE(tallyra::parse_allow_entry("http://user@127.0.0.1"));
    EXPECT_FALSE(tallyra::parse_allow_entry("127.0.0.1"));
    const RedirectAllowList exact({"https://app.example:8443"});
    EXPECT_TRUE(exact.allows("https://app.example:8443/reset"));
    EXPECT_FALSE(exact.allows("https://app.example/reset"));
    EXPECT_FALSE(exact.allows("https://app.example:8444/reset"));
}
