// A response is cut at every byte, and no cut passes for a whole body.
#include "end_to_end/NetworkTest.h"

namespace {

using namespace peers;

const std::string kBody = "the whole body";
const std::string kResponses[] = {Head(200, {"Content-Length: 14"}) + kBody,
                                  Head(200, {"Transfer-Encoding: chunked"}) +
                                      "4\r\nthe \r\na\r\nwhole body\r\n0\r\nA: b\r\n\r\n"};

class CutSweepTest : public EachWayTest {
 protected:
  // Some reads end with the body, some before it and some beyond it.
  Outcome FetchCut(const std::string& url, size_t cut) { return ReadAll(Open(url), 1 + cut % 16); }

  void Sweep(const std::string& url) {
    for (const std::string& response : kResponses) {
      for (size_t cut = 0; cut < response.size(); ++cut) {
        SCOPED_TRACE(response.substr(0, cut));
        server.On("/cut", SendAndHangUp(response.substr(0, cut)));
        const Outcome outcome = FetchCut(url, cut);
        // A chunked body is whole once its last chunk has come (RFC 9112, section 8).
        if (cut > response.find("A: b") && outcome == Complete(kBody)) continue;
        EXPECT_EQ(outcome.error, kErrFileGeneral);
        EXPECT_THAT(kBody, testing::StartsWith(outcome.body));
      }
      server.On("/cut", SendAndHangUp(response));
      EXPECT_EQ(Fetch(url), Complete(kBody));
    }
  }
};
READ_BOTH_WAYS(CutSweepTest);

TEST_P(CutSweepTest, OfTheFirstResponse) { Sweep(server.Address().Url("/cut")); }

TEST_P(CutSweepTest, AfterARedirect) { Sweep(server.Serve(Redirect("/cut"))); }

// A redirect that got as far as naming its target may be followed.
TEST_P(CutSweepTest, OfTheRedirectItself) {
  server.On("/target", Answer(200, kBody));
  const std::string response = Head(302, {"Location: /target", "Content-Length: 5"}) + "moved";
  for (size_t cut = 0; cut < response.size(); ++cut) {
    const Outcome outcome = FetchCut(server.Serve(SendAndHangUp(response.substr(0, cut))), cut);
    if (outcome.error == kErrFileGeneral) continue;
    EXPECT_EQ(outcome, Complete(kBody)) << response.substr(0, cut);
  }
}

}  // namespace
