#pragma once
// The mark drawn next to a typed account field: a green tick when the field is good, an amber
// tick when it is acceptable, a red cross when it is bad.

#include "online/account_rules.h"

#include <QImage>
#include <QLabel>

namespace vantor {

inline constexpr int kMarkSize = 16;

QImage judgementMark(online::TJudgement judgement);

// A label that shows the mark of its field's judgement.
class TJudgementMark : public QLabel {
public:
    explicit TJudgementMark(QWidget* parent);
    void setJudgement(online::TJudgement judgement);
    online::TJudgement judgement() const { return current; }

private:
    online::TJudgement current = online::TJudgement::Bad;
};

} // namespace vantor
