/*
 * Test doubles for the field, the dialogs and the main window. Each one writes down what it was
 * asked to do in public members, which a test reads afterwards. A test steers them through other
 * public members set beforehand: the field's state and steps to landing, the dialogs' answer and
 * menu choice. Nothing is drawn and no dialog opens, so a test runs without waiting for input.
 */
#pragma once

#include "fieldcontrol.h"
#include "gamedialogs.h"
#include "maincommands.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

// A field that records the commands it gets and plays a scripted fall: Tick
// moves the figure until `StepsToLanding` steps have been made, then lands.
class TFakeField final : public IFieldControl {
public:
    TPlayState State() const override { return State_; }
    void StartStop() override
    {
        // A paused game stops as well: only Stopped leads to Playing. Steps is kept, so a new
        // start continues the old count.
        Calls.push_back("StartStop");
        State_ = State_ == TPlayState::Stopped ? TPlayState::Playing : TPlayState::Stopped;
    }
    void TogglePause() override
    {
        Calls.push_back("TogglePause");
        if (State_ == TPlayState::Playing)
            State_ = TPlayState::Paused;
        else if (State_ == TPlayState::Paused)
            State_ = TPlayState::Playing;
    }
    void ToggleBestScores() override { Calls.push_back("ToggleBestScores"); }
    void MoveLeft() override { Calls.push_back("MoveLeft"); }
    void Rotate() override { Calls.push_back("Rotate"); }
    void MoveRight() override { Calls.push_back("MoveRight"); }
    bool Tick() override
    {
        // Counted in every state, also when stopped or paused. OnTick runs before the state is
        // tested, so a callback that pauses the game makes this same tick return false.
        ++Ticks;
        if (OnTick)
            OnTick(Ticks);
        if (State_ != TPlayState::Playing)
            return false;
        // With StepsToLanding at 20, ticks 1 to 19 return true; the 20th returns false for the
        // landing and sets the count back for the next figure.
        if (++Steps >= StepsToLanding) {
            Steps = 0;
            return false;
        }
        return true;
    }
    bool SoftDrop() override
    {
        Calls.push_back("SoftDrop");
        return State_ == TPlayState::Playing;
    }
    void PlayClick() override { Calls.push_back("Click"); }
    TControlSettings Controls() const override { return Settings; }
    void SetRotDirLeft(bool on) override { Settings.RotDirLeft = on; }
    void SetStepByStepDown(bool on) override { Settings.StepByStepDown = on; }
    void SetStopPictureRotation(bool on) override { Settings.StopPictureRotation = on; }
    void SetBottomUpFalling(bool on) override
    {
        // The only one of the four setting switches that is also recorded in Calls.
        Calls.push_back(on ? "BottomUp" : "TopDown");
        Settings.BottomUpFalling = on;
    }

    TPlayState State_ = TPlayState::Playing;
    TControlSettings Settings;
    int StepsToLanding = 20;
    int Steps = 0;
    int Ticks = 0;
    std::function<void(int)> OnTick;
    std::vector<std::string> Calls;
};

// Answers questions from a script and records them; picks a scripted menu item.
class TScriptedDialogs final : public IDialogs {
public:
    bool AskYesNo(QWidget*, const QString& text) override
    {
        Questions.push_back(text.toStdString());
        return Answer;
    }
    void Inform(QWidget*, const QString& text) override { Notices.push_back(text.toStdString()); }
    bool OfferYesNo(QWidget*, const QString& text) override
    {
        Offers.push_back(text.toStdString());
        return Answer;
    }
    void ShowError(QWidget*, const QString& text) override { Errors.push_back(text.toStdString()); }
    QAction* ExecMenu(QMenu& menu, const QPoint&) override
    {
        MenuShown = &menu;
        // Without a script, or when the script returns null, the result is null, as for a menu
        // closed without a choice.
        if (PickItem) {
            QAction* item = PickItem(menu);
            // Fires the item's signal and flips a checkable item's mark, as a click in a real menu
            // does.
            if (item)
                item->trigger();
            return item;
        }
        return nullptr;
    }

    // Serves both AskYesNo and OfferYesNo; their texts are kept in separate lists.
    bool Answer = true;
    std::function<QAction*(QMenu&)> PickItem;
    QMenu* MenuShown = nullptr;
    std::vector<std::string> Questions;
    std::vector<std::string> Offers;
    std::vector<std::string> Notices;
    std::vector<std::string> Errors;
};

// Keeps clicked buttons in order and counts the hide requests without acting on either.
class TRecordingWindow final : public IMainWindowActions {
public:
    void ClickButton(TKeyButton button) override { Clicks.push_back(button); }
    void HideWindow() override { ++Hides; }
    std::vector<TKeyButton> Clicks;
    int Hides = 0;
};
