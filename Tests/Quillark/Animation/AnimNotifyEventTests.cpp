/*
 * Fires actor and level notifies by hand and checks which functions they reach. An actor event
 * looks up a function by name on the animated actor and calls it if its signature fits; a level
 * event is raised on the level scripts of the world. The receivers log their calls, and the tests
 * compare those logs with the expected ones.
 */
#include "AnimNotifyEventTestTypes.h"
#include "AnimWorldTest.h"
#include "Animation/AnimSequence.h"
#include "Game/Animation/AnimNotify_LevelEvent.h"
#include "Game/Animation/AnimNotify_ToActorEvent.h"
#include "ZRNLevelBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
	class FAnimNotifyEventTest : public FAnimWorldTest
	{
	protected:
		UAnimNotify_ToActorEvent* ToActor(const TCHAR* Name, bool bPrefix = false)
		{
			UAnimNotify_ToActorEvent* Notify = NewObject<UAnimNotify_ToActorEvent>(World);
			Notify->EventName = Name;
			Notify->bAnimNotifyPrefix = bPrefix;
			return Notify;
		}
	};

	struct FToActorCase
	{
		const TCHAR* Name;
		bool bPrefix;
		// The function expected in the log, or null when the event must call nothing.
		const TCHAR* Call;
	};
}

// Only functions of the two shapes that Blueprints may call are reached.
TEST_F(FAnimNotifyEventTest, ToActorEventsCallTheNamedFunctionOfTheAnimatedActor)
{
	// The first three rows are the accepted shapes: no parameters, with or without the prefix, and
	// a single notify parameter. The rest fail on the parameter type or count, a return value, a
	// missing BlueprintCallable or an unknown name.
	const FToActorCase Cases[] = {
		{TEXT("Bare"), false, TEXT("Bare")},
		{TEXT("Bare"), true, TEXT("AnimNotify_Bare")},
		{TEXT("WithNotify"), false, TEXT("WithNotify")},
		{TEXT("WithActor"), false, nullptr},
		{TEXT("WithInt"), false, nullptr},
		{TEXT("Pair"), false, nullptr},
		{TEXT("Answer"), false, nullptr},
		{TEXT("NativeOnly"), false, nullptr},
		{TEXT("Missing"), false, nullptr},
		{TEXT(""), false, nullptr},
	};
	AAnimNotifyTestCharacter* Character = Cast<AAnimNotifyTestCharacter>(SpawnCharacterOfClass(AAnimNotifyTestCharacter::StaticClass()));
	ASSERT_NE(Character->GetMesh()->GetAnimInstance(), nullptr);
	UAnimSequence* Sequence = NewObject<UAnimSequence>(World);
	for (const FToActorCase& Case : Cases)
	{
		// The same character serves all cases, so its log is emptied first; otherwise a call from
		// an earlier row would count against this one.
		Character->Calls.Reset();
		UAnimNotify_ToActorEvent* Notify = ToActor(Case.Name, Case.bPrefix);
		Notify->Notify(Character->GetMesh(), Sequence);
		// The one-parameter function receives the notify itself.
		const FString Call = Case.Call == nullptr ? FString() : FString(Case.Call) == TEXT("WithNotify") ? TEXT("WithNotify ") + Notify->GetName() : FString(Case.Call);
		EXPECT_EQ(Character->Calls, Case.Call != nullptr ? TArray<FString>{Call} : TArray<FString>()) << Case.Name << (Case.bPrefix ? " with the prefix" : "");
	}
	// This call and the last one have no expectation after them and just have to return: one has
	// no mesh, the other an actor whose class does not declare Bare.
	ToActor(TEXT("Bare"))->Notify(nullptr, Sequence);
	AAnimTestCharacter* Bare = SpawnCharacter(false);
	ToActor(TEXT("Bare"))->Notify(Bare->GetMesh(), Sequence);
}

TEST_F(FAnimNotifyEventTest, NotifyNamesShowTheEventAndTheNumber)
{
	UAnimNotify_ToActorEvent* ToActorNotify = ToActor(TEXT("Footstep"));
	ToActorNotify->CustomInt = -3;
	EXPECT_EQ(ToActorNotify->GetNotifyName(), TEXT("Footstep:-3"));
	UAnimNotify_LevelEvent* Level = NewObject<UAnimNotify_LevelEvent>(World);
	Level->EventName = TEXT("OpenGate");
	EXPECT_EQ(Level->GetNotifyName(), TEXT("OpenGate"));
}

TEST_F(FAnimNotifyEventTest, LevelEventsReachTheLevelScriptsEvenWithoutAName)
{
	// The script has to be in the world before the notify fires, since the event goes to the level
	// scripts present at that moment.
	AAnimNotifyTestLevelScript* Script = World->SpawnActor<AAnimNotifyTestLevelScript>();
	AAnimTestCharacter* Character = SpawnCharacter();
	UAnimNotify_LevelEvent* Notify = NewObject<UAnimNotify_LevelEvent>(World);
	Notify->EventName = TEXT("OpenGate");
	Notify->Notify(Character->GetMesh(), nullptr);
	EXPECT_EQ(Script->Opened, 1);
	// An unset name is not filtered out: it is raised as the text "None", matches no function and
	// leaves Opened at 1.
	Notify->EventName = NAME_None;
	Notify->Notify(Character->GetMesh(), nullptr);
	EXPECT_EQ(Script->Raised, (TArray<FString>{TEXT("OpenGate"), TEXT("None")}));
	// The result tells whether a script function ran, not whether the event was raised. The second
	// call runs OpenGate and brings the count to 2.
	EXPECT_FALSE(UZRNLevelBlueprintLibrary::LevelEvent(Character, TEXT("Missing")));
	EXPECT_TRUE(UZRNLevelBlueprintLibrary::LevelEvent(Character, TEXT("OpenGate")));
	EXPECT_EQ(Script->Opened, 2);
}
