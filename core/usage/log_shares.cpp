#include "core/usage/log_shares.h"

#include "core/usage/share_percent.h"

namespace tariff {

LogShares logShares(const TariffTally& tally) {
    const DirectionTally& in = tally.incoming;
    const DirectionTally& out = tally.outgoing;
    LogShares shares;
    shares.incoming = sharePercent(in.talkSeconds, in.talkSeconds + out.talkSeconds, "InTotal");
    shares.incomingNight = sharePercent(in.nightSeconds, in.talkSeconds, "InNightProc");
    shares.outgoingNight = sharePercent(out.nightSeconds, out.talkSeconds, "OutNightProc");
    shares.incomingGrace = sharePercent(in.graceSeconds, in.talkSeconds, "InFree");
    shares.outgoingGrace = sharePercent(out.graceSeconds, out.talkSeconds, "OutFree");
    return shares;
}

TariffParameters withLogShares(TariffParameters params, const LogShares& shares) {
    params.incomingShare = shares.incoming;
    params.incoming.nightShare = shares.incomingNight;
    params.outgoing.nightShare = shares.outgoingNight;
    params.incoming.graceShare = shares.incomingGrace;
    params.outgoing.graceShare = shares.outgoingGrace;
    return params;
}

} // namespace tariff
