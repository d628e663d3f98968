// The screen stack: each screen's hooks in order, transitions on real time, pausing, the
// name-based pops and replacement; and the in-house widget's pulses and delayed tick.
#include "ScreenStackTestTypes.h"
#include "Support/PresentationTestWorld.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenManager.h"

#include <string>

// Counts the call before unbinding anything, so the call that unbinds is counted too. The
// unbinding happens while the owner's event is still being broadcast, which is the case under
// test.
void UUnbindTestListener::Heard()
{
	++Heards;
	if (bUnbindAllOnHear)
	{
		for (UUnbindTestListener* Other : AlsoUnbind)
		{
			UZRNGameBlueprintLibrary::UnbindAllEvents(Other, Owner);
		}
		UZRNGameBlueprintLibrary::UnbindAllEvents(this, Owner);
	}
}

namespace
{
	class FScreenStackTest : public FPresentationWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up has to run first, since the manager is looked up from World.
			FPresentationWorldTest::SetUp();
			Screens = UZRNScreenManager::TryGetInstance(World);
			ASSERT_NE(Screens, nullptr);
		}

		// The stack constructs the screen itself, so its settings travel through statics that must
		// be set before the push. NextName is copied into the screen as its properties are
		// initialised, but the two transition times are read whenever a transition begins, so a
		// later Push changes them for screens already on the stack too. The event handlers can be
		// bound only once the push has returned; the hooks are virtual and are logged from the
		// start.
		UHookLogScreen* Push(TSubclassOf<UHookLogScreen> Class, const TCHAR* Name, float EnterSeconds = 0.f, float ExitSeconds = 0.f)
		{
			UHookLogScreen::NextName = Name;
			UHookLogScreen::Log = &Log;
			UHookLogScreen::EnterSeconds = EnterSeconds;
			UHookLogScreen::ExitSeconds = ExitSeconds;
			UHookLogScreen* Screen = Cast<UHookLogScreen>(Screens->PushScreenByClass(Class.Get()));
			if (Screen != nullptr)
			{
				Screen->OnScreenExit.AddDynamic(Screen, &UHookLogScreen::HandleExit);
				Screen->OnScreenDestroyed.AddDynamic(Screen, &UHookLogScreen::HandleDestroyed);
			}
			return Screen;
		}

		virtual void TearDown() override
		{
			// Popping comes before the log pointer is cleared because the screens still write
			// their exit hooks. The pointer is static and points into this fixture, so it must not
			// outlive it.
			Screens->PopAllScreens(true);
			UHookLogScreen::Log = nullptr;
			FPresentationWorldTest::TearDown();
		}

		// Empties the log as it reads it, so each expectation sees only the hooks since the last
		// call.
		std::string TakeLog()
		{
			const FString Joined = FString::Join(Log, TEXT(", "));
			Log.Reset();
			return TCHAR_TO_UTF8(*Joined);
		}

		UZRNScreenManager* Screens = nullptr;
		TArray<FString> Log;
	};
}

TEST_F(FScreenStackTest, EachScreenHearsItsHooksInOrderAndAFreshEntryOnlyAfterItsPush)
{
	UHookLogScreen* A = Push(UHookLogScreen::StaticClass(), TEXT("A"));
	ASSERT_NE(A, nullptr);
	// With an enter time of 0 the transition ends within the push, so "entered" is there without a
	// step.
	EXPECT_EQ(TakeLog(), ("A enter fresh, A entered"));
	UHookLogScreen* B = Push(UOtherLogScreen::StaticClass(), TEXT("B"));
	// A has its handler bound by now, yet no exit event is logged: being covered calls only the
	// hook, while leaving the stack also raises the event.
	EXPECT_EQ(TakeLog(), ("A exit, B enter fresh, B entered")) << "a covered screen exits";
	EXPECT_TRUE(B->IsTopmostScreen());
	EXPECT_FALSE(A->IsTopmostScreen());
	EXPECT_EQ(Screens->GetScreenByClass(UHookLogScreen::StaticClass()), B) << "the newest of the class or a subclass";
	EXPECT_EQ(Screens->GetScreenByClass(UOtherLogScreen::StaticClass()), B);

	Screens->PopScreen(B);
	// The event names the screen that comes to the top. B is fully destroyed before A enters, and
	// A's entry is no longer a fresh one.
	EXPECT_EQ(TakeLog(), ("B exit, B exit event next=A, B destroy, B destroyed event, A enter again, A entered"));
	Screens->PopScreen(B);
	EXPECT_EQ(TakeLog(), ("")) << "a screen off the stack pops nothing";
	Screens->PopAllScreens(true);
	// With nothing left below, the next name is the empty engine name, which prints as None.
	EXPECT_EQ(TakeLog(), ("A exit, A exit event next=None, A destroy, A destroyed event"));
	EXPECT_FALSE(Screens->GetTopmostScreen().IsValid());
	EXPECT_EQ(Screens->PushScreenByClass(nullptr), nullptr);
}

TEST_F(FScreenStackTest, TransitionsRunOnRealTimeAndAnExitTransitionDelaysTheDestruction)
{
	UHookLogScreen* A = Push(UHookLogScreen::StaticClass(), TEXT("A"), 0.25f, 0.25f);
	EXPECT_EQ(TakeLog(), ("A enter fresh"));
	EXPECT_TRUE(Screens->HasScreenPending());
	EXPECT_TRUE(Screens->GetTopmostScreen().bPending);
	// 0.2 s of the 0.25 s have passed here; the next step reaches 0.3 s and ends the transition.
	Step(0.1f, 2);
	EXPECT_TRUE(Screens->HasScreenPending());
	Step(0.1f);
	EXPECT_EQ(TakeLog(), ("A entered"));
	EXPECT_FALSE(Screens->HasScreenPending());
	EXPECT_TRUE(Screens->GetTopmostScreen().bEntered);

	Screens->PopScreen(A);
	EXPECT_EQ(TakeLog(), ("A exit, A exit event next=None")) << "destroyed after its exit transition";
	// The popped screen leaves the count at once, though its widget lives on until the exit
	// transition is over.
	EXPECT_EQ(Screens->GetNumScreens(), 0);
	Step(0.1f, 3);
	EXPECT_EQ(TakeLog(), ("A destroy, A destroyed event"));
}

TEST_F(FScreenStackTest, PopUntilNamePopsDownToTheNamedScreenWithinItsCountAndReplacePushesInItsPlace)
{
	struct FCase
	{
		const TCHAR* Name;
		FName Until;
		// The most screens to pop, with -1 for no limit. With A, B, C on the stack, "A" and a
		// count of 2 pops C and B and stops before A, leaving 1.
		int32 Count;
		int32 Left;
	};
	const FCase Cases[] = {
		{TEXT("down to and with the named screen"), TEXT("B"), -1, 1},
		{TEXT("the top only"), TEXT("C"), -1, 2},
		{TEXT("at most the count"), TEXT("A"), 2, 1},
		{TEXT("no such name pops nothing"), TEXT("Z"), -1, 3},
	};
	for (const FCase& Case : Cases)
	{
		// Each row has to start from an empty stack, or Left would also count the screens of the
		// row before.
		Screens->PopAllScreens(true);
		Push(UHookLogScreen::StaticClass(), TEXT("A"));
		Push(UHookLogScreen::StaticClass(), TEXT("B"));
		Push(UHookLogScreen::StaticClass(), TEXT("C"));
		Screens->PopScreenUntilName(Case.Until, Case.Count);
		EXPECT_EQ(Screens->GetNumScreens(), Case.Left) << Case.Name;
	}
	Screens->PopAllScreens(true);
	Push(UHookLogScreen::StaticClass(), TEXT("A"));
	Push(UHookLogScreen::StaticClass(), TEXT("B"));
	TakeLog();
	// ReplaceScreenByClass goes round Push, so the name is set by hand here; the log and the zero
	// transition times still stand from the pushes above, and D has no event handlers bound.
	UHookLogScreen::NextName = TEXT("D");
	UZRNScreenWidget* D = Screens->ReplaceScreenByClass(UOtherLogScreen::StaticClass(), nullptr, TEXT("B"), -1);
	ASSERT_NE(D, nullptr);
	EXPECT_EQ(Screens->GetNumScreens(), 2);
	EXPECT_TRUE(D->IsTopmostScreen());
	// Popping B brings A back to the top for a moment, so A enters and then exits again as D
	// covers it. Only the start is compared; D's own hooks follow.
	EXPECT_TRUE(TakeLog().starts_with(("B exit, B exit event next=A, B destroy, B destroyed event, A enter again, A entered, A exit")));
	Screens->PopAllScreens(true);
}

TEST_F(FScreenStackTest, TheStackAsksForAPauseWhileAPausingScreenIsOnIt)
{
	UHookLogScreen* A = Push(UHookLogScreen::StaticClass(), TEXT("A"));
	EXPECT_FALSE(Screens->IsGamePaused());
	A->SetPauseGame(true);
	EXPECT_TRUE(Screens->IsGamePaused());
	UHookLogScreen* B = Push(UOtherLogScreen::StaticClass(), TEXT("B"));
	EXPECT_TRUE(Screens->IsGamePaused()) << "a pausing screen below still pauses";
	// A lies below B here, so this also pops a screen from the middle of the stack; with it goes
	// the only request for a pause.
	Screens->PopScreen(A);
	EXPECT_FALSE(Screens->IsGamePaused());
	// Makes the widget invalid without a pop. CheckScreen has to notice the dead entry, and
	// answers false as no screen is left.
	B->MarkAsGarbage();
	EXPECT_FALSE(Screens->CheckScreen()) << "a screen destroyed behind the stack's back is dropped";
	EXPECT_EQ(Screens->GetNumScreens(), 0);
}

TEST(ZRNUserWidget, PulsesSwingBetweenZeroAndOneAndTheDelayedTickRunsAtItsInterval)
{
	// Made without a world or the stack, so its time moves only through AdvanceZRNTicks.
	UHookLogScreen* Widget = NewObject<UHookLogScreen>();
	float Value = -1.f;
	EXPECT_FALSE(Widget->PulseGet(TEXT("Glow"), Value));
	Widget->PulseStart(TEXT("Glow"), 1.f);
	Widget->AdvanceZRNTicks(0.5f);
	ASSERT_TRUE(Widget->PulseGet(TEXT("Glow"), Value));
	EXPECT_NEAR(Value, 1.f, 1e-4f) << "half a period: the top";
	Widget->AdvanceZRNTicks(0.25f);
	Widget->PulseGet(TEXT("Glow"), Value);
	// At 0.75 s of a 1 s period the pulse is halfway down again: 0 at the start, 1 at 0.5 s, 0.5
	// here.
	EXPECT_NEAR(Value, 0.5f, 1e-4f);
	Widget->PulseStop(TEXT("Glow"));
	Widget->AdvanceZRNTicks(0.25f);
	Widget->PulseGet(TEXT("Glow"), Value);
	EXPECT_NEAR(Value, 0.5f, 1e-4f) << "a stopped pulse keeps its value";
	Widget->PulseSet(TEXT("Glow"), 4.f);
	Widget->PulseGet(TEXT("Glow"), Value);
	EXPECT_EQ(Value, 1.f) << "clamped";
	EXPECT_TRUE(Widget->IsDelayTickEnabled());
}

TEST(ZRNGameBlueprintLibrary, UnbindAllEventsRemovesTheObjectFromEveryEventAndIsSafeInsideABroadcast)
{
	UUnbindTestOwner* Owner = NewObject<UUnbindTestOwner>();
	UUnbindTestListener* Listeners[3] = {NewObject<UUnbindTestListener>(), NewObject<UUnbindTestListener>(), NewObject<UUnbindTestListener>()};
	for (UUnbindTestListener* Listener : Listeners)
	{
		Listener->Owner = Owner;
		Owner->First.AddDynamic(Listener, &UUnbindTestListener::Heard);
		Owner->Second.AddDynamic(Listener, &UUnbindTestListener::Heard);
	}
	// One call has to clear both bindings, on First and on Second.
	UZRNGameBlueprintLibrary::UnbindAllEvents(Listeners[2], Owner);
	Owner->Second.Broadcast();
	EXPECT_EQ(Listeners[2]->Heards, 0) << "gone from every event";
	EXPECT_EQ(Listeners[0]->Heards, 1);

	Listeners[0]->bUnbindAllOnHear = true;
	Listeners[0]->AlsoUnbind.Add(Listeners[1]);
	Owner->First.Broadcast();
	// Listener 0 unbinds listener 1 and itself during this broadcast, yet both are called: each
	// goes from 1 to 2. The two broadcasts after it find no listener left, so the counts stay at
	// 2.
	EXPECT_EQ(Listeners[1]->Heards, 2) << "a broadcast runs its snapshot to the end";
	Owner->First.Broadcast();
	Owner->Second.Broadcast();
	EXPECT_EQ(Listeners[0]->Heards, 2);
	EXPECT_EQ(Listeners[1]->Heards, 2);
	// A null on either side must be accepted and change nothing.
	UZRNGameBlueprintLibrary::UnbindAllEvents(Listeners[0], nullptr);
	UZRNGameBlueprintLibrary::UnbindAllEvents(nullptr, Owner);
}

TEST_F(FScreenStackTest, ScreensAreFoundByNameNewestFirst)
{
	UHookLogScreen* Older = Push(UHookLogScreen::StaticClass(), TEXT("Menu"));
	UHookLogScreen* Newer = Push(UOtherLogScreen::StaticClass(), TEXT("Menu"));
	Push(UHookLogScreen::StaticClass(), TEXT("Top"));
	EXPECT_EQ(Screens->GetScreenByName(TEXT("Menu")).Get(), Newer);
	// Engine names compare without regard to case.
	EXPECT_EQ(Screens->GetScreenByName(TEXT("MENU")).Get(), Newer) << "names compare as engine names do";
	EXPECT_FALSE(Screens->GetScreenByName(TEXT("Boot")).IsValid());
	// Newer lies under "Top", so it is taken out of the middle and the lookup falls back to the
	// older screen of that name.
	Screens->PopScreen(Newer);
	EXPECT_EQ(Screens->GetScreenByName(TEXT("Menu")).Get(), Older);
}
