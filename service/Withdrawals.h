#pragma once
// Withdrawals: the options, the withdrawal itself, the records, and binding the
// account that money goes to. A withdrawal needs the binding, the balance and, for a
// novice option, a use left; it then deducts the beans and stores a record.
#include <optional>
#include <string>

#include "service/Context.h"
#include "service/Wallet.h"

namespace service {

// The codes of a refused withdrawal; 0 is success.
enum class WithdrawCode {
    Ok = 0,
    NotBound = 1,
    UnknownOption = 2,
    UsedUp = 3,
    NotEnoughBeans = 4,
};

class Withdrawals {
public:
    Withdrawals(Context& ctx, Wallet& wallet) : ctx_(ctx), wallet_(wallet) {}

    // The options as a WithdrawConfigResponse text.
    std::string ConfigJson() const;
    // Answers `withdraw` (then beans_add_sync when it went through).
    void Withdraw(int optionId);
    // Answers `withdraw_record` with the records newest first; a `maxId` above 0 asks for
    // the page of records older than that id. A record is under review (status 1) for the
    // rules' review time, being paid out (2) for as long again, then paid out (6).
    void SendRecords(int maxId) const;

    bool IsBound() const { return ctx_.data.State().wxBound; }
    // Binds after the rules' delay of game time and answers `wxbind`.
    void Bind();
    void Update(double gameSeconds);

private:
    void Answer(WithdrawCode code, const std::string& msg, bool refresh) const;
    void FinishBinding();

    Context& ctx_;
    Wallet& wallet_;
    std::optional<double> bindingLeft_;  // game seconds until a requested binding answers
};

}  // namespace service
