// The servers, their documents and the clients, and each row's work on them.
#pragma once

#include <cstdio>
#include <optional>

#include "bench/NetrovaClient.h"
#include "bench/PlainClient.h"
#include "bench/Table.h"
#include "support/ChildProcess.h"
#include "support/peers/Apache.h"
#include "support/peers/ScriptedServer.h"

namespace bench {

struct Sizes {
  size_t download;
  size_t upload;
  size_t smallGets;
  size_t filesAtOnce;
  size_t eachFileAtOnce;
  uint64_t opens;
  std::chrono::milliseconds silence;
  uint64_t stalledBody;
  // The shorter a round is, and the more it varies, the more of them a row gets.
  struct {
    int few, usual, many;
  } rounds;
};

class Stage {
 public:
  explicit Stage(const Sizes& sizes);

  // They live no longer than the stage.
  std::vector<Row> Rows();

 private:
  using Work = std::function<void(Client& client, Check check)>;

  // Times the work for Netrova and for the plain client, who take turns to go first. An untimed
  // round, which checks every byte, comes before the first. `afterwards` is never timed.
  std::function<Figures()> Race(Reading reading, Work work, std::function<void()> afterwards = {});

  // The same, for two programs that are started anew for each round.
  static std::function<Figures()> RacePrograms(Command ours, Command theirs);
  // While it measures, the cookie file holds cookies for other hosts.
  std::function<Figures()> WithCookies(std::function<Figures()> measure);

  Work Download(const std::string& url) const;
  Work Upload() const;
  void VerifyAndRemoveUpload() const;
  Work SmallGets() const;
  Work FilesAtOnce() const;
  Figures WaitForSilentServer(Reading reading);

  const Sizes sizes;
  const std::string uploadBody = peers::Pattern(sizes.upload);
  std::unique_ptr<FILE, host::FreedBy<pclose>> janitor;
  std::filesystem::path cookieFile;
  peers::Apache apache;
  peers::ScriptedServer scripted;
  std::optional<Viewer> viewer;
  PlainClient plain;
};

}  // namespace bench
