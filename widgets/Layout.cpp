/*
 * Works out geometry purely from the values passed in: no function keeps state or calls another,
 * so they may be called in any order. Sizes and positions are whole pixels, and divisions round
 * toward zero. Text is never measured here; the caller's AFitsAt does that.
 */
#include "widgets/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

TSize LabelRoom(std::span<const TBox> AControls, std::size_t ALabel, TSize AClient) {
    const TBox& Label = AControls[ALabel];
    constexpr int ReachBelow = 1;
    int Right = AClient.Width;
    int Bottom = AClient.Height > 0 ? AClient.Height : INT_MAX;
    auto Others = [&](auto AVisit) {
        for (std::size_t I = 0; I < AControls.size(); ++I)
            if (I != ALabel && AControls[I].Visible) AVisit(AControls[I]);
    };
    // The right edge must be settled before the next pass, which tests against it. With a label at
    // 10,10 of height 15, a control at 80,12 sets Right to 80, so the width is 70.
    Others([&](const TBox& AOther) {
        if (AOther.Left > Label.Left && AOther.Top < Label.Top + Label.Height &&
            Label.Top < AOther.Top + AOther.Height)
            Right = std::min(Right, AOther.Left);
    });
    // With Right at 80, a control at 90,40 lies outside the column, while one at 20,40 sets Bottom
    // to 41 and the height to 31.
    Others([&](const TBox& AOther) {
        if (AOther.Top > Label.Top && AOther.Left < Right &&
            Label.Left < AOther.Left + AOther.Width)
            Bottom = std::min(Bottom, AOther.Top + ReachBelow);
    });
    // INT_MAX is handed on whole, as the mark for no limit.
    return {Right - Label.Left, Bottom == INT_MAX ? INT_MAX : Bottom - Label.Top};
}

std::vector<std::size_t> TabChain(std::span<const TTabStop> AControls) {
    std::vector<std::size_t> Chain;
    for (std::size_t I = 0; I < AControls.size(); ++I)
        if (AControls[I].TabStop && AControls[I].Visible) Chain.push_back(I);
    // Chain starts in index order, which only a stable sort keeps among equal TabOrders.
    std::stable_sort(Chain.begin(), Chain.end(), [&](std::size_t A, std::size_t B) {
        return AControls[A].TabOrder < AControls[B].TabOrder;
    });
    return Chain;
}

int ClientHeightLimit(int AWindowHeight, int AMenuBarHeight) noexcept {
    return AWindowHeight > 0 ? AWindowHeight - AMenuBarHeight : AWindowHeight;
}

TSizeConstraints WindowConstraints(const TSizeConstraints& AClient, int AMenuBarHeight) noexcept {
    TSizeConstraints Window = AClient;
    if (Window.MinHeight > 0) Window.MinHeight += AMenuBarHeight;
    if (Window.MaxHeight > 0) Window.MaxHeight += AMenuBarHeight;
    return Window;
}

TPoint CenteredOver(TPoint AOwnerCorner, TSize AOwner, TSize AWindow) noexcept {
    return {AOwnerCorner.X + (AOwner.Width - AWindow.Width) / 2,
            AOwnerCorner.Y + (AOwner.Height - AWindow.Height) / 2};
}

TTextSize FittedTextSize(TTextSize AAsked, const std::function<bool(TTextSize)>& AFitsAt) {
    if (AFitsAt(AAsked)) return AAsked;
    const double Smallest = AAsked.Pixels ? MinFitPixels : MinFitPoints;
    const auto StepsDown = [&AAsked](int ASteps) {
        return TTextSize{AAsked.Size - ASteps / 10.0, AAsked.Pixels};
    };
    // The steps of a tenth down to the smallest size (a hair of rounding
    // left to the size asked, so that 8.3 takes its 23 steps to 6).
    int TooBig = 0, Fits = static_cast<int>(std::floor((AAsked.Size - Smallest) * 10 + 1e-6));
    // Fits is below 1 when the size asked is less than a tenth above the smallest.
    if (Fits < 1 || !AFitsAt(StepsDown(Fits))) return AAsked;
    // The text fits at Fits steps down and not at TooBig. From 10 points Fits starts at 40 and the
    // first try is 20 steps, 8 points.
    while (Fits - TooBig > 1) {
        const int Middle = TooBig + (Fits - TooBig) / 2;
        (AFitsAt(StepsDown(Middle)) ? Fits : TooBig) = Middle;
    }
    return StepsDown(Fits);
}

TSize StretchedPicture(TSize APicture, TSize ABox, bool AProportional) noexcept {
    // An empty picture has no shape to keep and would divide by zero below.
    if (!AProportional || APicture.Width <= 0 || APicture.Height <= 0) return ABox;
    // The larger of the two ratios decides; the other side gets smaller.
    if (static_cast<long>(APicture.Width) * ABox.Height >=
        static_cast<long>(APicture.Height) * ABox.Width)
        return {ABox.Width, std::max(1, APicture.Height * ABox.Width / APicture.Width)};
    // A 100x200 picture in a 50x50 box comes here, since 5000 is less than 10000, and gets 25x50.
    return {std::max(1, APicture.Width * ABox.Height / APicture.Height), ABox.Height};
}
