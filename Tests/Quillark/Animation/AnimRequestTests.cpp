/*
 * Checks the life of an animation request: how it is built from a source, a description and
 * runtime data, how its id and text are made, and how its logic object is entered and exited. It
 * also covers the factories for damage data and the descriptor from which requests are made.
 * Invalid input is expected to give an invalid request or a fallback class, not a failure. Most
 * tests use the world fixture because the objects need a world or a character's messaging
 * component.
 */
#include "AnimWorldTest.h"

#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Animation/AnimRequestRuntimeData_HitReactionEvent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "UObject/ObjectMacros.h"

using FAnimRequestTest = FAnimWorldTest;

TEST_F(FAnimRequestTest, ARequesterThatIsGoneOrNoRequesterMakesAnInvalidRequest)
{
	// The clock has to be past zero, or a real creation time could not be told from the 0 of a
	// request that was never set up.
	AdvanceTime(0.5f);
	UAnimationMessagingComponent* Component = Messaging(SpawnCharacter());
	UAnimRequestDescriptionData_EnemyAction* Description = MakeDescription();

	UAnimTestSource* Dying = MakeSource();
	Dying->MarkAsGarbage();
	// A source already marked as garbage stops the setup entirely: the request gets neither an id
	// nor a creation time.
	const FAnimationRequest FromDying(Dying, Description, nullptr, 0, nullptr, Component);
	EXPECT_EQ(FromDying.RequestID, -1);
	EXPECT_EQ(FromDying.CreationTime, 0.f);
	EXPECT_EQ(FromDying.GetSourceObject(), nullptr);
	EXPECT_FALSE(FromDying.IsValidRequest());

	// This object is alive but is not a request source. The request does get an id and a time, yet
	// stays invalid because it has no source object.
	UObject* NotASource = NewObject<UAnimRequestRuntimeData_EnemyAction>(World);
	const FAnimationRequest FromOther(NotASource, Description, nullptr, 0, nullptr, Component);
	EXPECT_GE(FromOther.RequestID, 0);
	EXPECT_GT(FromOther.CreationTime, 0.f);
	EXPECT_EQ(FromOther.GetSourceObject(), nullptr);
	EXPECT_FALSE(FromOther.IsValidRequest());
	EXPECT_EQ(FromOther.ToString(), TEXT("INVALID"));
}

TEST_F(FAnimRequestTest, SuccessiveRequestsOfACharacterNeverShareAnIdAndTheIdsWrapInRange)
{
	UAnimationMessagingComponent* Component = Messaging(SpawnCharacter());
	UAnimTestSource* Source = MakeSource();
	// The first id comes from a constructed request, so the loop also checks that constructing one
	// and calling MakeRequestID do not hand out the same id in a row.
	int32 Previous = FAnimationRequest(Source, MakeDescription(), nullptr, 0, nullptr, Component).RequestID;
	// Ids run from 0 to 32767, which is 32768 values, so 40000 rounds force at least one wrap.
	// Neighbouring ids are compared; an id may come back after a wrap.
	for (int32 Count = 0; Count < 40000; ++Count)
	{
		const int32 ID = Component->MakeRequestID();
		ASSERT_NE(ID, Previous);
		ASSERT_GE(ID, 0);
		ASSERT_LE(ID, 32767);
		Previous = ID;
	}
}

TEST_F(FAnimRequestTest, ARequestDescribesItsDataAndSaysWhenItsRuntimeDataIsGone)
{
	UAnimTestSource* Source = MakeSource();
	UAnimRequestDescriptionData_EnemyAction* Description = UAnimRequestDescriptionData_EnemyAction::Create(World, EAnimationRequestType::Jump, 2);
	UAnimRequestRuntimeData_EnemyAction* Data = UAnimRequestRuntimeData_EnemyAction::Create(World, FVector(1.f, 2.f, 3.f), nullptr);
	// The request is built without a messaging component, which its text does not need.
	const FAnimationRequest Request(Source, Description, Data, 0, nullptr, nullptr);
	EXPECT_EQ(Request.ToString(), TEXT("[AnimRequestDescriptionData_EnemyAction] Jump : 2\n[AnimRequestRuntimeData_EnemyAction] X=1.000 Y=2.000 Z=3.000"));
	// The request keeps pointing at data that is now garbage, so ToString has to test validity and
	// not just null.
	Data->MarkAsGarbage();
	EXPECT_EQ(Request.ToString(), TEXT("[AnimRequestDescriptionData_EnemyAction] Jump : 2\n[No Runtime Data] No Runtime Data"));
	// The 2 in the expected text is still the number given to Create, as in " Jump : 2" above; the
	// invalid type contributes an empty name.
	Description->RequestType = static_cast<EAnimationRequestType>(2);
	EXPECT_EQ(Description->ToString(), TEXT(" : 2")) << "a value outside the enumeration has no name";
}

TEST_F(FAnimRequestTest, TheLogicObjectLivesFromTheStartToTheEndAndAGoneOneIsNotExited)
{
	int32 Entered = 0;
	int32 Exited = 0;
	UClass* Class = UAnimTestLogicObject::StaticClass();
	// The overrides replace the script events on the class itself, so they act on all logic
	// objects made below and count their calls in the two locals.
	Class->SetScriptOverride(TEXT("Enter"), [&](UObject*, void*) { ++Entered; });
	Class->SetScriptOverride(TEXT("Exit"), [&](UObject*, void*) { ++Exited; });
	UAnimationMessagingComponent* Component = Messaging(SpawnCharacter());
	FAnimationRequest Request(MakeSource(), MakeDescription(), nullptr, 0, Class, Component);
	Request.HandleRequestStarted();
	ASSERT_NE(Request.LogicObject, nullptr);
	EXPECT_EQ(Request.LogicObject->MessagingComponent, Component);
	EXPECT_EQ(Entered, 1);
	// Ending the request calls Exit and then leaves the logic object invalid, so a later request
	// has to make its own.
	Request.HandleRequestEnded();
	EXPECT_EQ(Exited, 1);
	EXPECT_FALSE(IsValid(Request.LogicObject)) << "never reused";

	FAnimationRequest Second(MakeSource(), MakeDescription(), nullptr, 0, Class, Component);
	Second.HandleRequestStarted();
	// The object disappears while its request is running. Ending the request must not call Exit on
	// it, so the count stays at 1.
	Second.LogicObject->MarkAsGarbage();
	Second.HandleRequestEnded();
	EXPECT_EQ(Exited, 1);

	FAnimationRequest NoLogic(MakeSource(), MakeDescription(), nullptr, 0, UAnimRequestDescriptionData_EnemyAction::StaticClass(), Component);
	NoLogic.HandleRequestStarted();
	EXPECT_EQ(NoLogic.LogicObject, nullptr) << "a class of another family makes none";
	// The overrides outlive the objects and hold references to this function's counters, so they
	// are removed before the counters go out of scope.
	Class->ClearScriptOverride(TEXT("Enter"));
	Class->ClearScriptOverride(TEXT("Exit"));
}

TEST(AnimRequestDescriptor, ARuntimeDataClassOfAnotherFamilyFallsBackToTheEnemyActions)
{
	// A description class is not a runtime data class, so it is replaced; null takes the same
	// path.
	EXPECT_EQ(FAnimationRequestDescriptor(UAnimRequestDescriptionData_EnemyAction::StaticClass()).RuntimeDataClass.Get(), UAnimRequestRuntimeData_EnemyAction::StaticClass());
	EXPECT_EQ(FAnimationRequestDescriptor(nullptr).RuntimeDataClass.Get(), UAnimRequestRuntimeData_EnemyAction::StaticClass());
	EXPECT_EQ(FAnimationRequestDescriptor().Priority, 0);
}

// The damage factories carry a copy of the hit and where it came from; the target and the delay
// are left for the stagger to set.
TEST_F(FAnimRequestTest, TheDamageFactoriesCopyTheHitAndLeaveTheTargetAndTheDelayUnset)
{
	// The fields get distinct values so that a swapped or forgotten copy shows up. EventId keeps
	// the value the struct was built with and is compared with the original.
	FCorvainDamageEvent Hit;
	Hit.FiringEventId = 41;
	Hit.ImpactPoint = FVector(5.f, 6.f, 7.f);
	Hit.BoneName = TEXT("Head");
	const FVector From(1.f, 2.f, 3.f);
	struct FCase
	{
		const TCHAR* Name;
		bool bHitReaction;
		bool bInterrupting;
	};
	const FCase Cases[] = {
		{TEXT("enemy damaged"), false, false},
		{TEXT("hit reaction, not interrupting"), true, false},
		{TEXT("hit reaction, interrupting"), true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Both factories return through the shared base pointer, so the common fields are checked
		// once for all cases and the hit-reaction fields after a cast.
		UAnimRequestRuntimeData_EnemyDamagedEvent* Data = Case.bHitReaction
			? UAnimRequestRuntimeData_HitReactionEvent::CreateData_HitReactionEvent(World, Hit, From, Case.bInterrupting)
			: UAnimRequestRuntimeData_EnemyDamagedEvent::CreateData_EnemyDamagedEvent(World, Hit, From);
		ASSERT_NE(Data, nullptr);
		EXPECT_EQ(Data->GetOuter(), World);
		EXPECT_EQ(Data->Location, From);
		EXPECT_EQ(Data->DamageEvent.EventId, Hit.EventId);
		EXPECT_EQ(Data->DamageEvent.FiringEventId, 41);
		EXPECT_EQ(Data->DamageEvent.ImpactPoint, Hit.ImpactPoint);
		EXPECT_EQ(Data->DamageEvent.BoneName, Hit.BoneName);
		EXPECT_EQ(Data->TargetActor, nullptr);
		if (const UAnimRequestRuntimeData_HitReactionEvent* Reaction = Cast<UAnimRequestRuntimeData_HitReactionEvent>(Data))
		{
			EXPECT_EQ(Reaction->bIsInterrupting, Case.bInterrupting);
			EXPECT_FALSE(Reaction->bWasDelayed);
		}
		else
		{
			// Without this check, a hit-reaction case whose factory returned the plain base type
			// would skip the reaction checks and still pass.
			EXPECT_FALSE(Case.bHitReaction);
		}
	}
}

// Only a debug dump of a descriptor with a description object is the short form.
TEST_F(FAnimRequestTest, ADescriptorDumpsAsItsPriorityAndDescriptionElseAsItsFields)
{
	FAnimationRequestDescriptor Described;
	Described.DescriptionData = MakeDescription();
	Described.Priority = 5;
	// Default-built, it has no description object and a priority of 0, so its long form has to end
	// in "Priority=0)".
	const FAnimationRequestDescriptor Bare;
	struct FCase
	{
		const TCHAR* Name;
		const FAnimationRequestDescriptor* Descriptor;
		int32 PortFlags;
		bool bShort;
	};
	// The second row combines the debug flag with another one, so the flag has to be tested as a
	// bit and not by comparing the whole value.
	const FCase Cases[] = {
		{TEXT("a debug dump"), &Described, PPF_DebugDump, true},
		{TEXT("a debug dump among other flags"), &Described, PPF_DebugDump | PPF_Delimited, true},
		{TEXT("copy and paste"), &Described, PPF_Copy, false},
		{TEXT("no flags"), &Described, PPF_None, false},
		{TEXT("a debug dump without a description"), &Bare, PPF_DebugDump, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FString Text;
		// Exporting through the struct's reflection data, not by calling a method of the
		// descriptor, tests the route that generic property export takes.
		FAnimationRequestDescriptor::StaticStruct()->ExportText(Text, Case.Descriptor, nullptr, nullptr, Case.PortFlags, nullptr);
		if (Case.bShort)
		{
			EXPECT_EQ(Text, FString::Printf(TEXT("Priority:5 Data:%s"), *Described.DescriptionData->GetName()));
		}
		else
		{
			// The long form is checked at its two ends, the first and the last field, so the text
			// of the fields between them is left open.
			EXPECT_TRUE(Text.StartsWith(TEXT("(DescriptionData="))) << *Text;
			EXPECT_TRUE(Text.EndsWith(FString::Printf(TEXT("Priority=%d)"), Case.Descriptor->Priority))) << *Text;
		}
	}
}
