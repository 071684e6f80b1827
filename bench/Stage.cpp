/*
 * Sets up the servers, the environment and both clients, and describes each row of the table as a
 * function that measures one round. The constructor does the setting up; Rows then combines a
 * Work, such as a download, with Race, which runs it for both clients and returns their times.
 * Programs, waiting and separate processes have functions of their own. The functions that Rows
 * returns mostly hold a pointer to the stage, and some keep a round counter, so they are meant to
 * be called repeatedly, one after another.
 */
#include "bench/Stage.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <fstream>
#include <set>

#include "bench/Alone.h"
#include "bench/Stopwatch.h"
#include "host/Folders.h"

namespace bench {
namespace {

using std::to_string;

constexpr const char* kLarge = "/large";
constexpr const char* kSmall = "/traced/small";
constexpr const char* kUploaded = "/uploaded";

constexpr int kCookiesForOtherHosts = 50;
constexpr const char* kFarFuture = "4102444800";

constexpr const char* kProxySettings[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                          "ALL_PROXY"};

// A shell that removes the folder when its input ends, and so also after a crash or a signal.
FILE* StartJanitor(const std::filesystem::path& folder) {
  // The shell waits in `cat` until the pipe closes, which also happens when this process dies.
  // Ignoring the signals matters for Ctrl-C, which reaches the shell too and would end it before
  // it removes anything. The "e" closes the pipe in programs started from here, so that they do
  // not hold it open.
  return popen(("trap '' HUP INT TERM; cat; rm -rf '" + folder.string() + "'").c_str(), "we");
}

// None of them goes to the server, but every transfer has to read them.
void WriteCookies(const std::filesystem::path& file, int count) {
  std::ofstream cookies(file);
  if (count > 0) cookies << "# Netscape HTTP Cookie File\n";
  for (int host = 0; host < count; ++host) {
    // Seven fields separated by tabs, as the format demands. Host 0 gets a value of 32 times "a",
    // host 1 of "b", and host 26 starts again with "a".
    cookies << "www" << host << ".example.com\tFALSE\t/\tFALSE\t" << kFarFuture << "\tvisit\t"
            << std::string(32, static_cast<char>('a' + host % 26)) << '\n';
  }
  Verify(cookies.flush().good(), "the cookie file cannot be written");
}

double ChildrensProcessorMilliseconds() {
  rusage usage = {};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto milliseconds = [](const timeval& time) {
    return 1000.0 * static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1000;
  };
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Its processor time is that of the program, and not of this one.
Times TimeProgram(const Command& command) {
  // The system adds a child's time to this total only once it has been waited for. The second
  // reading must therefore follow Wait, and the difference leaves out children that were reaped
  // earlier.
  const double before = ChildrensProcessorMilliseconds();
  Times times = Time([&] {
    ChildProcess child(command, {.output = STDERR_FILENO, .errors = STDERR_FILENO});
    Verify(child.Wait() == 0, "a program failed");
  });
  times.processor = ChildrensProcessorMilliseconds() - before;
  return times;
}

// Netrova goes first in every other round.
Figures TakeTurns(int round, const std::function<Times()>& ours,
                  const std::function<Times()>& theirs) {
  // Rounds 0, 2, 4 start with Netrova and rounds 1, 3, 5 with the other, so that neither gains
  // steadily from running second.
  const bool goesFirst = round % 2 == 0;
  Times netrova = goesFirst ? ours() : Times{};
  const Times other = theirs();
  if (!goesFirst) netrova = ours();
  // Wall times are returned as they are, for the table to compare their medians. Processor times
  // become a ratio here, in each round: 300 ms against 200 ms is 1.5.
  return {netrova.wall, other.wall, netrova.processor / other.processor};
}

std::string Bytes(uint64_t count) {
  // Rounds down to whole units: 256 << 20 gives "256 MiB", and 1.5 GiB would give "1 GiB".
  return count >= (1 << 30) ? to_string(count >> 30) + " GiB" : to_string(count >> 20) + " MiB";
}

}  // namespace

// The plain client needs the server's certificate, so `apache` must stay declared before `plain`.
// The steps in the body depend on their order as well: the environment first, then the folder and
// the cookie file, and the service last.
Stage::Stage(const Sizes& sizes) : sizes(sizes), plain(apache.Certificate()) {
  const std::filesystem::path& folder = apache.TrustingFolder();
  janitor.reset(StartJanitor(folder));
  // libcurl obeys these variables, and a proxy would come between the clients and the servers on
  // this machine.
  for (const char* name : kProxySettings) unsetenv(name);
  setenv("XDG_CONFIG_HOME", folder.c_str(), true);
  setenv("ZOLV_INSTALL_DIR", folder.c_str(), true);
  Verify(host::CreateUserFolder(), "the user's folder cannot be made");
  cookieFile = host::UserFolder() / "cookies.txt";
  WriteCookies(cookieFile, 0);
  plain.UseCookieFile(cookieFile);
  // The viewer is optional so that it can be made here, when the environment is final, and not
  // among the initializers.
  viewer.emplace();

  apache.Publish(kSmall, peers::Pattern(kSmallSize));
  apache.Publish(kLarge, peers::Pattern(sizes.download));
  // Otherwise the kernel writes it out in the middle of some round.
  fdatasync(Descriptor(open(apache.FileOf(kLarge).c_str(), O_RDONLY)).Get());
}

std::vector<Row> Stage::Rows() {
  using enum Reading;
  const auto [fewRounds, rounds, manyRounds] = sizes.rounds;
  const std::string download = Bytes(sizes.download) + " download";
  const std::string opens = to_string(sizes.opens) + " opens, reads and closes: ";
  const std::string batch = to_string(sizes.opens / kBatches);
  const std::string waiting = to_string(sizes.silence.count()) + " ms of a silent server";
  const Work http = Download(apache.Url(kLarge));
  const Work https = Download(apache.SecureUrl(kLarge));
  const std::string stalled = scripted.Serve(peers::Generate(sizes.stalledBody));

  // Each row has its text, unit, target, number of rounds and measuring function. The target is a
  // ratio where there is a second figure, so 1.05 allows 5 % more time than the plain client;
  // otherwise it is in the row's unit, as in 48 MiB. The texts must differ from one another,
  // because the table finds its rows by them. No round is measured yet, but the documents and
  // scripts that the rows need are published now.
  return {
      {download + ", synchronous", "ms", 1.05, rounds, Race(Synchronous, http)},
      {download + ", asynchronous", "ms", 1.05, rounds, Race(Asynchronous, http)},
      {download + " over HTTPS, synchronous", "ms", 1.05, rounds, Race(Synchronous, https)},
      {download + " over HTTPS, asynchronous", "ms", 1.05, rounds, Race(Asynchronous, https)},
      {Bytes(sizes.upload) + " PUT", "ms", 1.5, rounds,
       Race(Synchronous, Upload(), [this] { VerifyAndRemoveUpload(); })},
      {download + ": netrova-host against curl, both to /dev/null", "ms", 1.1, rounds,
       RacePrograms(BuiltProgram("netrova-host", {"-o", "/dev/null", apache.Url(kLarge)}),
                    {"curl", "-s", "-o", "/dev/null", apache.Url(kLarge)})},
      {to_string(sizes.smallGets) + " small GETs over one connection, with " +
           to_string(kCookiesForOtherHosts) + " cookies for other hosts",
       "ms", 1.2, manyRounds, WithCookies(Race(Synchronous, SmallGets()))},
      {to_string(sizes.filesAtOnce) + " files of " + Bytes(sizes.eachFileAtOnce) + " at once", "ms",
       1.2, manyRounds, Race(Asynchronous, FilesAtOnce())},
      {opens + "the last " + batch + " and the first", "ms", 1.2, rounds,
       std::bind(MeasureAlone, Probe::TimeOfOpens, apache.Url(kSmall), sizes.opens)},
      {opens + "peak memory, and that after " + batch, "MiB", 1.01, fewRounds,
       std::bind(MeasureAlone, Probe::MemoryOfOpens, apache.Url(kSmall), sizes.opens)},
      {waiting + ", synchronous", "% of a core", 1, fewRounds,
       [this] { return WaitForSilentServer(Synchronous); }},
      {waiting + ", asynchronous", "% of a core", 1, fewRounds,
       [this] { return WaitForSilentServer(Asynchronous); }},
      {Bytes(sizes.stalledBody) + " with a reader that stops: peak memory", "MiB", 48, 1,
       std::bind(MeasureAlone, Probe::MemoryOfStalledRead, stalled, sizes.stalledBody)},
  };
}

std::function<Figures()> Stage::Race(Reading reading, Work work, std::function<void()> afterwards) {
  const auto run = [work = std::move(work), afterwards = std::move(afterwards)](Client& client,
                                                                                Check check) {
    const Times times = Time([&] { work(client, check); });
    // Outside the timed call. For uploads this step also removes the document, which the next PUT
    // needs to be absent.
    if (afterwards) afterwards();
    return times;
  };
  // The client and the counter belong to the function object, so path names and the order of turns
  // carry over from one call to the next. A copy of the function would count for itself.
  return [this, run, netrova = NetrovaClient(reading), round = 0]() mutable {
    if (round == 0) {
      run(netrova, Check::EveryByte);
      run(plain, Check::EveryByte);
    }
    return TakeTurns(
        round++, [&] { return run(netrova, Check::Length); },
        [&] { return run(plain, Check::Length); });
  };
}

std::function<Figures()> Stage::RacePrograms(Command ours, Command theirs) {
  return [ours = std::move(ours), theirs = std::move(theirs), round = 0]() mutable {
    return TakeTurns(
        round++, [&] { return TimeProgram(ours); }, [&] { return TimeProgram(theirs); });
  };
}

// The cookie file is empty for the other rows, as it mostly is for a user.
std::function<Figures()> Stage::WithCookies(std::function<Figures()> measure) {
  // The plain client sees a change of the file only when it is told to read it again, so each
  // rewrite is followed by that call. Both the change and the way back lie outside the timed work.
  return [this, measure = std::move(measure)] {
    WriteCookies(cookieFile, kCookiesForOtherHosts);
    plain.UseCookieFile(cookieFile);
    const Figures figures = measure();
    WriteCookies(cookieFile, 0);
    plain.UseCookieFile(cookieFile);
    return figures;
  };
}

Stage::Work Stage::Download(const std::string& url) const {
  // Each call builds a new tally, which starts at zero.
  return [this, url](Client& client, Check check) { client.Get(url, {sizes.download, check}); };
}

Stage::Work Stage::Upload() const {
  // The check is not used, since the bytes go the other way. VerifyAndRemoveUpload compares them
  // afterwards in the file that the server stored.
  return [this](Client& client, Check) { client.Put(apache.Url(kUploaded), uploadBody); };
}

void Stage::VerifyAndRemoveUpload() const {
  Tally tally(sizes.upload, Check::EveryByte);
  std::ifstream file(apache.FileOf(kUploaded), std::ios::binary);
  // The last read is usually short and sets the stream's fail state, so the loop goes by the count
  // instead. A file of 100000 bytes gives 65536, then 34464, then 0.
  for (std::string piece(kBufferSize, 0); file.read(piece.data(), kBufferSize).gcount() > 0;) {
    tally.Add({piece.data(), static_cast<size_t>(file.gcount())});
  }
  // A file has no status, so the expected one is passed and only length and bytes are really
  // tested.
  tally.VerifyComplete(kStatusOk);
  std::filesystem::remove(apache.FileOf(kUploaded));
}

// The media type of a traced document names the port that the request came from.
Stage::Work Stage::SmallGets() const {
  return [this, url = apache.Url(kSmall)](Client& client, Check check) {
    std::set<std::string> types;
    for (size_t get = 0; get < sizes.smallGets; ++get) {
      types.insert(client.Get(url, {kSmallSize, check}));
    }
    // A second connection would come from another port and add a second type to the set. The
    // search for "port=" makes sure that the type names a port at all; otherwise equal types would
    // prove nothing.
    Verify(types.size() == 1 && types.begin()->find("port=") != std::string::npos,
           "the connection was not kept");
  };
}

Stage::Work Stage::FilesAtOnce() const {
  const std::string url = apache.Publish("/medium", peers::Pattern(sizes.eachFileAtOnce));
  std::vector<std::string> urls(sizes.filesAtOnce);
  // One published document serves them all; the query, from ?0 upwards, makes each URL a different
  // one.
  for (size_t file = 0; file < urls.size(); ++file) urls[file] = url + "?" + to_string(file);
  return [this, urls](Client& client, Check check) {
    client.GetAtOnce(urls, {sizes.eachFileAtOnce, check});
  };
}

Figures Stage::WaitForSilentServer(Reading reading) {
  const std::string url = scripted.Serve(peers::After(sizes.silence, peers::Generate(kSmallSize)));
  const Times times = Time([&] {
    NetrovaClient(reading).Get(url, {kSmallSize, Check::EveryByte});
  });
  // Processor time as a share of the wait: 30 ms during 2000 ms is 1.5 %. There is no second
  // figure, so the table holds the value itself against the target.
  return {100 * times.processor / times.wall};
}

}  // namespace bench
