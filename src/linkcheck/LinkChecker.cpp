/*
 * Checks a list of web addresses concurrently over one libcurl multi handle, all on the calling
 * thread. LinkChecker::run builds a Run, which copies each address into a Link and groups links by
 * lower-cased host into per-host queues. Run::execute starts requests within the per-host and
 * total limits and pumps curl. It turns each finished transfer either into another request (a GET
 * after a refused HEAD, the next redirect hop, or a delayed 429 retry) or into a verdict passed to
 * the report callback. Links whose host name did not resolve are held back and judged only after
 * every other request, once it is known whether the name service answered for any host.
 */
#include "linkcheck/LinkChecker.h"

#include "linkcheck/HostNames.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace cl {

namespace {

using Clock = std::chrono::steady_clock;

void initCurlOnce() {
    static std::once_flag once;
    // curl_global_init must run once per process before any handle is made; call_once keeps
    // concurrent LinkChecker constructions from running it twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::optional<std::string> hostOf(const std::string& address) {
    CURLU* url = curl_url();
    std::optional<std::string> host;
    char* part = nullptr;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        const std::string scheme = part;
        curl_free(part);
        part = nullptr;
        if ((scheme == "http" || scheme == "https") &&
            curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
            host = part;
            std::transform(host->begin(), host->end(), host->begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
    }
    // part is either null or still holds the host text here, and curl_free accepts null, so this
    // one call covers every path.
    curl_free(part);
    curl_url_cleanup(url);
    return host;
}

// These codes are grouped so that transportFailure can label every TLS-related failure alike.
bool isTlsFailure(CURLcode code) {
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return true;
    default:
        return false;
    }
}

// Rounds to tenths and drops a zero tenth: 15000 ms gives 150 tenths, "15 s"; 1250 ms gives
// (1250+50)/100 = 13, "1.3 s".
std::string secondsText(std::chrono::milliseconds time) {
    const long long tenths = (time.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " s";
}

// The body of a GET is never needed: its status line and headers say everything.
size_t dropBody(char*, size_t, size_t, void*) {
    // Returning fewer bytes than offered makes curl abort the transfer with CURLE_WRITE_ERROR once
    // the first body bytes arrive, which finished accepts as an answer for a GET.
    return 0;
}

// Per-address state: address becomes each redirect target in turn, and host is the host of the
// current address.
struct Link {
    std::string address;
    std::string host;
    // useGet switches the current address from HEAD to GET; retried allows the whole link only one
    // delayed retry after a 429.
    bool useGet = false;
    bool retried = false;
    // Each redirect followed, in order, used by judgeAnswer and by the loop check.
    std::vector<RedirectHop> hops;
};

// The link indices waiting for this host, and the number of its requests now in flight, which is
// kept under perHostLimit.
struct Host {
    std::deque<size_t> waiting;
    int active = 0;
};

// One request in flight. It is held behind a unique_ptr, so the error buffer given to curl keeps
// its address while the map rearranges.
struct Transfer {
    CURL* easy = nullptr;
    size_t link = 0;
    char error[CURL_ERROR_SIZE] = {};
};

// One run over a list of addresses.
class Run {
public:
    // Link indices equal positions in addresses, and that index is what report receives.
    Run(const LinkCheckOptions& options, const std::vector<std::string>& addresses,
        const LinkChecker::Report& report, const std::atomic<bool>* cancel)
        : options_(options), report_(report), cancel_(cancel), multi_(curl_multi_init()) {
        links_.reserve(addresses.size());
        for (const std::string& address : addresses)
            links_.push_back({address, {}, false, false, {}});
    }
    // Only transfers still in flight remain here, which happens after a cancel; each is detached
    // from the multi handle before both are cleaned up.
    ~Run() {
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void execute() {
        for (size_t i = 0; i < links_.size(); ++i)
            enqueue(i);
        // The loop runs until nothing is in flight, queued or delayed; unresolved links do not
        // keep it running.
        while (!cancelled() && (!transfers_.empty() || waitingCount_ > 0 || !delayed_.empty())) {
            releaseDelayed();
            startWaiting();
            int running = 0;
            // Does whatever socket work is ready without blocking; finished transfers are then
            // read from curl's message queue.
            curl_multi_perform(multi_, &running);
            // A finished request frees a place: fill it at once rather than after the next wait.
            if (collectFinished() > 0) continue;
            // The poll wakes on socket activity or after pollMilliseconds; it is skipped when no
            // transfer or delayed retry could wake it.
            if (!transfers_.empty() || !delayed_.empty())
                curl_multi_poll(multi_, nullptr, 0, pollMilliseconds(), nullptr);
        }
        // After a cancel, the held-back unresolved links are never reported.
        if (!cancelled()) judgeUnresolved();
    }

private:
    // A null cancel pointer means the run cannot be cancelled.
    bool cancelled() const { return cancel_ && cancel_->load(); }

    // A link already under way goes first: its next request finishes a verdict, a new link only
    // starts another.
    void enqueue(size_t index, bool underWay = false) {
        Link& link = links_[index];
        // Addresses that are not http or https, or that have no host, are judged at once without a
        // request.
        const std::optional<std::string> host = hostOf(link.address);
        if (!host || host->empty()) {
            finish(index, {LinkVerdict::Unknown, 0, {}, "not a web address"});
            return;
        }
        link.host = *host;
        // New links go to the back of their host queue, and a redirect target goes to the front.
        requeue(index, underWay);
    }

    void startWaiting() {
        // Hosts are visited in name order, so when totalLimit is the bottleneck, hosts earlier in
        // that order get free places first.
        for (auto& [name, host] : hosts_) {
            while (!host.waiting.empty() && host.active < options_.perHostLimit &&
                   static_cast<int>(transfers_.size()) < options_.totalLimit) {
                const size_t index = host.waiting.front();
                host.waiting.pop_front();
                --waitingCount_;
                ++host.active;
                start(index);
            }
        }
    }

    void start(size_t index) {
        const Link& link = links_[index];
        auto transfer = std::make_unique<Transfer>();
        transfer->link = index;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, link.address.c_str());
        // Restricts the request to http and https. CURLOPT_FOLLOWLOCATION is left off, so curl
        // stops at each redirect and this class requests the next hop itself.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its time-outs and name lookups.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
        // Both the connect phase and the whole request are capped at options_.timeout.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (link.useGet) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, dropBody);
        } else {
            // A HEAD request: no body is asked for.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        }
        curl_multi_add_handle(multi_, easy);
        // The map key is the easy handle, which is how collectFinished finds the transfer of a
        // finished message.
        transfers_.emplace(easy, std::move(transfer));
    }

    // How many requests ended.
    int collectFinished() {
        int ended = 0;
        int left = 0;
        // curl_multi_info_read hands back each finished transfer once; the loop reads until it
        // returns null, so left is not needed.
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            ++ended;
            CURL* easy = message->easy_handle;
            const auto found = transfers_.find(easy);
            if (found == transfers_.end()) continue;
            // The transfer leaves the map before finished runs, but its easy handle is cleaned up
            // only afterwards, because finished still reads the status and redirect target from
            // it.
            const std::unique_ptr<Transfer> transfer = std::move(found->second);
            transfers_.erase(found);
            finished(*transfer, message->data.result);
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        return ended;
    }

    void finished(const Transfer& transfer, CURLcode code) {
        const size_t index = transfer.link;
        Link& link = links_[index];
        // Decremented on the host of the address just asked, before a redirect can change
        // link.host.
        --hosts_[link.host].active;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // An answer needs an HTTP status and a clean end, or, for a GET, the write error that
        // dropBody causes.
        const bool answered = status > 0 && (code == CURLE_OK || (code == CURLE_WRITE_ERROR && link.useGet));
        if (!answered) {
            transportFailure(index, code, transfer.error);
            return;
        }
        // Any answer from a named host shows that the name service works; numeric hosts prove
        // nothing about it.
        if (!isAddressLiteral(link.host)) nameServiceWorks_ = true;
        const int answer = static_cast<int>(status);
        // Many servers refuse or mishandle HEAD; only a GET's answer counts against a link.
        if (!link.useGet && (answer < 200 || answer >= 400)) {
            // For example, a HEAD answered with 405 makes the same address be asked again with
            // GET, ahead of new links for its host.
            link.useGet = true;
            requeue(index);
            return;
        }
        char* location = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
        // Only 301, 302, 303, 307 and 308 with a non-empty Location are followed; a 3xx without
        // one is judged as it is.
        if (isRedirect(answer) && location && *location) {
            followRedirect(index, answer, location);
            return;
        }
        curl_off_t retryAfter = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retryAfter);
        // For example, a GET answered 429 with Retry-After 3 and longestRetryWait 5 is asked once
        // more after 3 s; a second 429, or an asked wait of 8 s, is judged instead.
        if (answer == 429 && !link.retried && retryAfter > 0 &&
            retryAfter <= options_.longestRetryWait.count()) {
            link.retried = true;
            delayed_.push_back({Clock::now() + std::chrono::seconds(retryAfter), index});
            return;
        }
        LinkOutcome outcome = judgeAnswer(answer, link.hops);
        // The asked wait is kept in the reason, so a person can see the wait that was not taken.
        if (answer == 429 && retryAfter > 0)
            outcome.reason += " (retry after " + std::to_string(retryAfter) + " s)";
        finish(index, outcome);
    }

    void followRedirect(size_t index, int status, const std::string& target) {
        Link& link = links_[index];
        // A target counts as a loop when it equals the current address or any earlier hop target.
        const auto seen = [&](const std::string& address) {
            return address == link.address ||
                   std::any_of(link.hops.begin(), link.hops.end(),
                               [&](const RedirectHop& hop) { return hop.target == address; });
        };
        if (seen(target)) {
            finish(index, {LinkVerdict::Unknown, status, {}, "the redirects go round in a circle"});
            return;
        }
        // With maxRedirects 10, ten hops are followed and the eleventh redirect ends the link.
        if (static_cast<int>(link.hops.size()) >= options_.maxRedirects) {
            finish(index, {LinkVerdict::Unknown, status, {}, "too many redirects"});
            return;
        }
        link.hops.push_back({status, target});
        link.address = target;
        // Each new address starts again with HEAD.
        link.useGet = false;
        enqueue(index, true);
    }

    void requeue(size_t index, bool underWay = true) {
        auto& waiting = hosts_[links_[index].host].waiting;
        if (underWay)
            waiting.push_front(index);
        else
            waiting.push_back(index);
        ++waitingCount_;
    }

    void transportFailure(size_t index, CURLcode code, const char* error) {
        // curl's own error text is preferred, and the generic text for the code fills in when it
        // is empty.
        const std::string detail = *error ? error : curl_easy_strerror(code);
        if (code == CURLE_COULDNT_RESOLVE_HOST) {
            // Not judged yet: whether a failed lookup means "gone" depends on the rest of the run.
            unresolved_.push_back(index);
            return;
        }
        std::string reason;
        if (code == CURLE_OPERATION_TIMEDOUT)
            reason = "no answer within " + secondsText(options_.timeout);
        else if (isTlsFailure(code))
            reason = "secure connection failed: " + detail;
        else if (code == CURLE_COULDNT_CONNECT)
            reason = "could not connect: " + detail;
        else
            reason = detail;
        finish(index, {LinkVerdict::Unknown, 0, {}, reason});
    }

    // A host name that does not resolve proves a dead link only when the name service answers
    // for other names in the same run: offline, every name fails.
    void judgeUnresolved() {
        for (size_t index : unresolved_) {
            const std::string& host = links_[index].host;
            // hostDoesNotExist asks the resolver again and is true only for a definite
            // no-such-name answer, so a lookup that merely failed stays unknown.
            if (nameServiceWorks_ && hostDoesNotExist(host))
                finish(index, {LinkVerdict::Gone, 0, {}, "the host " + host + " does not exist"});
            else
                finish(index,
                       {LinkVerdict::Unknown, 0, {}, "the host name " + host + " could not be looked up"});
        }
    }

    void releaseDelayed() {
        const auto now = Clock::now();
        // Every delayed retry whose time has come goes back to the front of its host queue.
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (it->first <= now) {
                requeue(it->second);
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Waits at most 100 ms, and less when a delayed retry is due sooner: one due in 40 ms gives
    // 40, and one already due gives 0.
    int pollMilliseconds() const {
        int wait = 100; // also how quickly a cancel is noticed
        const auto now = Clock::now();
        for (const auto& [when, index] : delayed_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
            wait = std::min<int>(wait, static_cast<int>(std::max<long long>(0, left)));
        }
        return wait;
    }

    // Each verdict goes straight to the caller's callback, on the thread running execute.
    void finish(size_t index, const LinkOutcome& outcome) { report_(index, outcome); }

    const LinkCheckOptions& options_;
    const LinkChecker::Report& report_;
    const std::atomic<bool>* cancel_;
    CURLM* multi_;
    std::vector<Link> links_;
    std::map<std::string, Host> hosts_;
    // The sum of all host queue lengths, so execute need not walk the queues.
    size_t waitingCount_ = 0;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    // Retries waiting out a 429: the time each may run again, and its link index.
    std::vector<std::pair<Clock::time_point, size_t>> delayed_;
    std::vector<size_t> unresolved_;
    // Set once any named host answers; it decides whether unresolved links may be judged gone.
    bool nameServiceWorks_ = false;
};

} // namespace

LinkChecker::LinkChecker(LinkCheckOptions options) : options_(std::move(options)) {
    initCurlOnce();
}

// Each call uses a fresh Run, so nothing carries over between calls; it returns when the loop
// ends, either with every address reported or on a cancel.
void LinkChecker::run(const std::vector<std::string>& addresses, const Report& report,
                      const std::atomic<bool>* cancel) const {
    Run run(options_, addresses, report, cancel);
    run.execute();
}

} // namespace cl
