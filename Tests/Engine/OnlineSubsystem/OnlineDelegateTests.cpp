/*
 * Checks the handler list that DEFINE_ONLINE_DELEGATE gives a class, in one scenario of two
 * broadcasts. Handlers run newest first; one removed during a broadcast is not called any more,
 * and one added during it waits for the next.
 */
#include "CoreMinimal.h"
#include "Interfaces/OnlineSessionInterface.h"

#include <gtest/gtest.h>

namespace
{
struct FNotifier
{
	DEFINE_ONLINE_DELEGATE(OnFindSessionsComplete);
};

struct FListener
{
	void OnFound(bool bWasSuccessful) { Calls.Add(TEXT("expired")); }
	TArray<FString>& Calls;
};
}

TEST(OnlineDelegateTests, BroadcastsRunLastAddedFirstAndSurviveChangesDuringTheBroadcast)
{
	FNotifier Notifier;
	TArray<FString> Calls;
	FDelegateHandle First;
	FDelegateHandle Third;
	FDelegateHandle Added;
	First = Notifier.AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda([&](bool) { Calls.Add(TEXT("first")); }));
	{
		// The listener dies at the end of this block. CreateSP holds it weakly, so its handler
		// stays registered but must never write "expired".
		TSharedRef<FListener> Listener = MakeShared<FListener>(FListener{Calls});
		Notifier.AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateSP(Listener, &FListener::OnFound));
	}
	// The third removes the first (not yet called) and itself, and adds a fourth.
	Third = Notifier.AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda([&](bool) {
		Calls.Add(TEXT("third"));
		Notifier.ClearOnFindSessionsCompleteDelegate_Handle(First);
		Notifier.ClearOnFindSessionsCompleteDelegate_Handle(Third);
		Added = Notifier.AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda([&](bool) { Calls.Add(TEXT("added")); }));
	}));

	Notifier.TriggerOnFindSessionsCompleteDelegates(true);
	EXPECT_EQ(Calls, TArray<FString>({TEXT("third")}));
	EXPECT_FALSE(First.IsValid());
	EXPECT_FALSE(Third.IsValid());

	Calls.Reset();
	Notifier.TriggerOnFindSessionsCompleteDelegates(true);
	EXPECT_EQ(Calls, TArray<FString>({TEXT("added")}));
	// Only the dead listener's handler can be left now, and it must not count as bound.
	Notifier.ClearOnFindSessionsCompleteDelegate_Handle(Added);
	EXPECT_FALSE(Notifier.IsOnFindSessionsCompleteBound());
}
