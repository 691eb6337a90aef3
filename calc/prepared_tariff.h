#pragma once

#include "calc/extended.h"
#include "calc/real48.h"
#include "calc/tariff_params.h"

#include <string>

namespace tariff {

// monthlyCost for many minute counts of one tariff. The steps that depend on the
// parameters alone are done once, here; a fault among them is kept and thrown
// at the step where monthlyCost would meet it, so every result and every error,
// including which of two errors comes first, is the one monthlyCost gives.
class PreparedTariff {
  public:
    explicit PreparedTariff(const TariffParameters& params); // never throws

    Real48 total(Real48 minutes) const;

  private:
    // A value, or the message of the fault that computing it met.
    class Outcome {
      public:
        template <typename Compute> static Outcome of(Compute compute);
        Extended get() const; // throws the kept fault

      private:
        Extended m_value = 0;
        std::string m_fault; // empty: no fault
    };

    struct Direction {
        Outcome billableShare;  // 1 - free share
        Outcome price;          // the stored blend of day and night prices
        Outcome unitsPerMinute; // 60 / billing unit
    };

    static Direction prepare(const DirectionTariff& tariff);
    static Real48 directionCost(Real48 minutes, const Direction& direction);

    Extended m_fee;
    Outcome m_outgoingShare; // 1 - incoming share
    Outcome m_incomingShare;
    Direction m_outgoing;
    Direction m_incoming;
};

} // namespace tariff
