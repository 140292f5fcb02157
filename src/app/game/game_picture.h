#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "game/game_overview.h"

// The picture of a game: each plan as a bar from its start turn to its last, how it ends told
// by the bar's fill pattern and its label as well as its colour, its delivery turns marked,
// and the game's current turn as a line across.
namespace kvorn {

class GamePicture : public QWidget {
    Q_OBJECT
  public:
    explicit GamePicture(QWidget* parent = nullptr);

    void SetGame(const std::vector<OverviewRow>& rows, std::int32_t currentTurn);
    // The label of each bar, top to bottom ("#17 Earth: complete").
    QStringList Labels() const;
    // Where each bar is drawn, in the widget's pixels.
    std::vector<QRect> Bars() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Bar {
        QString Label;
        std::int32_t First = 0;
        std::int32_t Last = 0;
        PlanEnd End = PlanEnd::Complete;
        std::vector<std::int32_t> Deliveries;
    };
    // The turn's x in a picture `width` wide.
    int XOf(std::int32_t turn, int width) const;

    std::vector<Bar> bars_;
    std::int32_t current_ = 0;
    std::int32_t first_ = 0;
    std::int32_t last_ = 1;
};

// "complete", "turn limit", "fault": how a plan ends, in words.
QString PlanEndWord(PlanEnd end);

}  // namespace kvorn
