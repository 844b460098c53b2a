#pragma once

#include "model/codes.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "support/logger_test.h"
#include "transfer/send_configuration.h"
#include "transfer/transfer_host.h"

namespace keldra::test {

/// Command codes in the order in which they reach the logger.
using Commands = std::vector<int>;

inline Commands joined(std::initializer_list<Commands> parts) {
    Commands all;
    for (const Commands& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// A host without a window.
struct RecordingHost final : TransferHost {
    Owner owner() const override { return nullptr; }
    void setBusy(bool now) override { busy = now; }
    void showProgress(int) override { positions = {0}; }
    void setProgress(int position) override { positions.push_back(position); }
    void saveCurrentStation() override { store(Record_Buffer_Station.fetch()); }

    bool busy = false;
    std::vector<int> positions;
};

enum class Interruption { CutLink, Abort };

/// The sample station, installed, and its logger. The parameter is the way between them.
class TransferTest : public LoggerTest, public testing::WithParamInterface<Transport> {
protected:
    TransferTest() {
        station.Retries = 0;
        connectBy(GetParam());
        installStation();
    }

    /// The request, counted from 1, gets no answer: the line breaks, or the user gives up.
    void interruptAt(int request, Interruption how) {
        logger.requests.clear();
        logger.misbehave(how == Interruption::CutLink ? fault::droppedConnection() : fault::silence(),
                         atRequest(request));
        logger.onRequest = [=, this](const sim::Request&) {
            Abbruch_Flag |= how == Interruption::Abort && std::ssize(logger.requests) == request;
        };
    }

    /// The first of the requests is answered only after it was repeated, so the repeat's answer meets the next command.
    /// Every other answer takes `latency`.
    void answerTwice(const sim::Occasion& requests, Milliseconds latency) {
        logger.behave();
        logger.misbehave(fault::lateAnswer(latency));
        logger.misbehave(fault::lateAnswer(100ms), requests.times(2));
        logger.misbehave(fault::lateAnswer(3500ms), requests.times(1));
    }

    /// Checks that nothing is left of the transfer, and repairs the line for the next one.
    void expectReleasedAndRecover(Interruption how) {
        clock.advance(0ms);
        EXPECT_FALSE(host.busy || Komm_Busy_Flag || Abbruch_Flag);
        EXPECT_EQ(logger.openTcpConnections(), 0);
        logger.behave();
        logger.onRequest = nullptr;
        if (how == Interruption::CutLink)
            connectBy(GetParam());
    }

    /// Runs the trial for both kinds of interruption at each of so many requests.
    static void atEachRequest(std::size_t count, const std::function<void(int, Interruption)>& trial) {
        for (const Interruption how : {Interruption::CutLink, Interruption::Abort}) {
            for (int request = 1; request <= int(count) && !HasFailure(); ++request) {
                SCOPED_TRACE(testing::Message() << (how == Interruption::Abort ? "abort at " : "cut at ") << request);
                trial(request, how);
            }
        }
    }

    /// Sends the station as the current one, with Yes to the warning that comes first.
    bool send(Station_Record outgoing, int mode) {
        outgoing.Transfer_Mode = mode;
        Record_Buffer_Station.store(outgoing);
        user.willAnswer(Answer::Yes);
        const bool stored = sendConfiguration(host);
        messages = user.takeMessages();
        EXPECT_EQ(messages.takeFirst(), Msg_Warning_Data_Erase.text());
        return stored;
    }

    RecordingHost host;
    /// Those of the last `send` that followed the warning.
    QStringList messages;
};

} // namespace keldra::test
