/*
 * Exercises the player's ability system component on a character in a live test world: grants and
 * levels, the events they raise, and the one-entry queue that holds a refused activation for a
 * later retry. Tests of grants and levels use the world fixture directly; those of the queue use a
 * fixture that adds two granted abilities whose refusals may be queued. Time passes either in
 * world frames of 1/60 s or through direct component ticks of a chosen length.
 */
#include "PlayerAbilityTestTypes.h"
#include "AbilityWorldTest.h"
#include "CorvainGameplayTags.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerWideTweakables.h"

namespace
{
	// Looks the tag up on each call instead of keeping it in a static, because the tag tree is
	// only built in the fixture's SetUp.
	FGameplayTagContainer CodeCheckTags()
	{
		FGameplayTagContainer Tags;
		Tags.AddTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Global_ActivateFail_CodeCheck));
		return Tags;
	}

	class FAbilityQueueTest : public FAbilityWorldTest
	{
	protected:
		void SetUp() override
		{
			FAbilityWorldTest::SetUp();
			Queued = Grant<UAbilityTestAbility>();
			Other = Grant<UAbilityTestOtherAbility>();
			ASSERT_NE(Queued, nullptr);
			ASSERT_NE(Other, nullptr);
			// Set on the granted instances: without an accepted tag a refusal is not queued at
			// all.
			Queued->AcceptedFailureReasonsForQueue = CodeCheckTags();
			Other->AcceptedFailureReasonsForQueue = CodeCheckTags();
			// The tweakable is global and outlives the test, so its value is saved here and put
			// back in TearDown.
			SavedDuration = PlayerWideTweakables::AbilitiesInputQueueDuration.Get();
		}

		void TearDown() override
		{
			PlayerWideTweakables::AbilitiesInputQueueDuration.GetMutable() = SavedDuration;
			FAbilityWorldTest::TearDown();
		}

		// False means refused, but a refusal may also leave the ability in the queue, which most
		// callers here are after.
		bool Press(UAbilityTestAbility* Ability) { return Abilities->TryActivateAbility(Ability->GetCurrentAbilitySpecHandle()); }

		UAbilityTestAbility* Queued = nullptr;
		UAbilityTestAbility* Other = nullptr;
		float SavedDuration = 0.f;
	};
}

TEST_F(FAbilityWorldTest, TheCommonCheckRefusesLevelZeroWithTheCodeCheckTag)
{
	UAbilityTestAbility* Ability = Grant<UAbilityTestAbility>(0);
	FGameplayTagContainer Failure;
	EXPECT_FALSE(Ability->CanActivateAbility(Ability->GetCurrentAbilitySpecHandle(), Abilities->GetAbilityActorInfo(), nullptr, nullptr, &Failure));
	EXPECT_TRUE(Failure.HasTagExact(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Global_ActivateFail_CodeCheck)));
	// Level 0 still counts as given, unlike the -1 of a class without a grant; raising it to 1 is
	// enough to make it usable.
	EXPECT_EQ(Abilities->GetAbilityLevel(UAbilityTestAbility::StaticClass()), 0);
	EXPECT_TRUE(Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 1, false));
	EXPECT_TRUE(Abilities->CanActivateAbility(UAbilityTestAbility::StaticClass()));
}

TEST_F(FAbilityWorldTest, LookupsAnswerMinusOneOrNullWithoutAGrantAndTheLevelOnlyWhileActive)
{
	EXPECT_EQ(Abilities->GetAbilityLevel(UAbilityTestAbility::StaticClass()), -1);
	EXPECT_EQ(Abilities->GetAbilityByClass(UAbilityTestAbility::StaticClass(), true), nullptr);
	EXPECT_FALSE(Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 2, false));
	EXPECT_EQ(Abilities->GetAbilityLevel(AActor::StaticClass()), -1) << "not an ability class";
	UAbilityTestAbility* Ability = Grant<UAbilityTestAbility>(3);
	// The answer is a level and not a bool: -1 while inactive, the level (3 below) while active.
	// Used as a condition, -1 would read as true.
	EXPECT_EQ(Abilities->IsAbilityActive(UAbilityTestAbility::StaticClass()), -1) << "given but inactive";
	// With false the lookup gives the class default object; with true, as in Grant, it gives the
	// instance.
	EXPECT_EQ(Abilities->GetAbilityByClass(UAbilityTestAbility::StaticClass(), false), UAbilityTestAbility::StaticClass()->GetDefaultObject());
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Corvain::StaticClass()), 3) << "a base class finds its subclass";
	ASSERT_TRUE(Abilities->TryActivateAbility(Ability->GetCurrentAbilitySpecHandle()));
	EXPECT_EQ(Abilities->IsAbilityActive(UAbilityTestAbility::StaticClass()), 3);
	// A default-made entry names no class, so nothing is granted and the call reports false.
	EXPECT_FALSE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, FCorvainGameplayAbilityBindInfo()));
}

TEST_F(FAbilityWorldTest, LevelsAreMulticastOnlyWhenTheyChangeOrAreForcedAndRegrantsAnnounceThemselves)
{
	TArray<int32> Heard;
	Abilities->OnAbilityLevelChanged.AddLambda([&Heard](TSubclassOf<UGameplayAbility>, int32 Level) { Heard.Add(Level); });
	Grant<UAbilityTestAbility>(1);
	EXPECT_EQ(Heard.Num(), 0) << "a first grant is no level change";
	Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 1, false);
	EXPECT_EQ(Heard.Num(), 0);
	Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 1, true);
	Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 2, false);
	// The unforced call at the same level stays silent; the forced one sends 1 although nothing
	// changed, and the real change sends 2.
	EXPECT_EQ(Heard, (TArray<int32>{1, 2}));
	Grant<UAbilityTestAbility>(4);
	EXPECT_EQ(Heard, (TArray<int32>{1, 2, 4})) << "granting a given class replaces it and tells";
	// Fetched after the last grant, since granting the class again replaces its spec.
	const FGameplayAbilitySpec* Spec = UCorvainAbilitySystemComponent::FindAbilitySpecByClass(Abilities, UAbilityTestAbility::StaticClass());
	ASSERT_NE(Spec, nullptr);
	EXPECT_EQ(Spec->InputID, 0) << "the input slot comes from the class";
	EXPECT_EQ(Spec->Level, 4);
}

TEST_F(FAbilityWorldTest, LevelListenersHearTheLastBoundFirst)
{
	TArray<int32> Order;
	Abilities->OnAbilityLevelChanged.AddLambda([&Order](TSubclassOf<UGameplayAbility>, int32) { Order.Add(1); });
	Abilities->OnAbilityLevelChanged.AddLambda([&Order](TSubclassOf<UGameplayAbility>, int32) { Order.Add(2); });
	Grant<UAbilityTestAbility>(1);
	Abilities->SetAbilityLevel(UAbilityTestAbility::StaticClass(), 2, false);
	// The engine's native multicast delegate walks its bindings from the newest to the oldest. The
	// grant itself adds nothing here, as a first grant is no level change.
	EXPECT_EQ(Order, (TArray<int32>{2, 1}));
}

TEST_F(FAbilityWorldTest, AnAlwaysActiveAbilityFollowsItsLevel)
{
	UAbilityTestAbility* Ability = Grant<UAbilityTestAlwaysActiveAbility>(1);
	EXPECT_TRUE(Ability->IsActive()) << "active as soon as given with a level";
	Abilities->SetAbilityLevel(UAbilityTestAlwaysActiveAbility::StaticClass(), 0, false);
	EXPECT_FALSE(Ability->IsActive());
	Abilities->SetAbilityLevel(UAbilityTestAlwaysActiveAbility::StaticClass(), 1, false);
	EXPECT_TRUE(Ability->IsActive());
	// One activation came from the grant, the other from the rise from 0 to 1.
	EXPECT_EQ(Ability->Activations, 2);
	// Ending the ability by hand leaves its level at 1, so only a forced call gets past the check
	// for an unchanged level.
	Ability->End();
	Abilities->SetAbilityLevel(UAbilityTestAlwaysActiveAbility::StaticClass(), 1, true);
	EXPECT_TRUE(Ability->IsActive()) << "a forced level tries again";
}

TEST_F(FAbilityWorldTest, TheDefaultSetIsGivenAtBeginPlay)
{
	// Spawned deferred because the default set is read at begin play, which FinishSpawning runs in
	// a world already playing; a set assigned after that would come too late.
	AAbilityTestCharacter* Deferred = World->SpawnActorDeferred<AAbilityTestCharacter>(AAbilityTestCharacter::StaticClass(), FTransform::Identity);
	UCorvainGameplayAbilitySet* Set = NewObject<UCorvainGameplayAbilitySet>(GetTransientPackage());
	FCorvainGameplayAbilityBindInfo Entry;
	Entry.GameplayAbilityClass = UAbilityTestAbility::StaticClass();
	Entry.AbilityLevel = 2;
	// The entry without a class comes first to show that it is passed over and does not stop the
	// one behind it.
	Set->Abilities = {FCorvainGameplayAbilityBindInfo(), Entry};
	Deferred->AbilitySystem->DefaultAbilitySet = Set;
	Deferred->FinishSpawning(FTransform::Identity);
	EXPECT_EQ(Deferred->AbilitySystem->GetAbilityLevel(UAbilityTestAbility::StaticClass()), 2);
	EXPECT_NE(Deferred->AbilitySystem->GetSet<UPlayerAttributeSet>(), nullptr) << "the player's attribute set is made at begin play";
}

TEST_F(FAbilityQueueTest, OnlyRefusalsWithAnAcceptedTagAreQueued)
{
	Queued->AcceptedFailureReasonsForQueue.Reset();
	Queued->bRefuse = true;
	EXPECT_FALSE(Press(Queued));
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid());
	Queued->AcceptedFailureReasonsForQueue = CodeCheckTags();
	EXPECT_FALSE(Press(Queued));
	EXPECT_EQ(Abilities->GetQueuedAbilityHandle(), Queued->GetCurrentAbilitySpecHandle());
	// The full queue time, as no frame has passed since the press; it rests on the tweakable's own
	// value of 0.2 s.
	EXPECT_FLOAT_EQ(Abilities->GetQueuedAbilityTimeLeft(), 0.2f);
}

TEST_F(FAbilityQueueTest, OfTwoRefusalsOnlyTheSecondStaysAndARepeatDoesNotRestartItsTime)
{
	Queued->bRefuse = Other->bRefuse = true;
	Press(Queued);
	Press(Other);
	EXPECT_EQ(Abilities->GetQueuedAbilityHandle(), Other->GetCurrentAbilitySpecHandle());
	// Three frames are 0.05 s, so about 0.15 s is left. The repeated press must not set it back to
	// 0.2 s, or holding the button would keep the entry alive.
	Step(3);
	const float Left = Abilities->GetQueuedAbilityTimeLeft();
	Press(Other);
	EXPECT_FLOAT_EQ(Abilities->GetQueuedAbilityTimeLeft(), Left);
}

TEST_F(FAbilityQueueTest, ADurationOfZeroQueuesNothing)
{
	// A duration of 0 turns the queue off, even for a refusal with an accepted tag.
	PlayerWideTweakables::AbilitiesInputQueueDuration.GetMutable() = 0.f;
	Queued->bRefuse = true;
	Press(Queued);
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid());
}

TEST_F(FAbilityQueueTest, AQueuedAbilityRunsWhenAnotherEndsWithinItsTimeAndIsForgottenAfter)
{
	ASSERT_TRUE(Press(Other));
	Queued->bRefuse = true;
	Press(Queued);
	// Six frames are 0.1 s, well within the 0.2 s.
	Step(6);
	// Must come before End, which retries the queued ability at once; a refusal then would leave
	// it inactive.
	Queued->bRefuse = false;
	Other->End();
	EXPECT_TRUE(Queued->IsActive()) << "retried when the other ability ended";
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid());
	Queued->End();

	ASSERT_TRUE(Press(Other));
	Queued->bRefuse = true;
	Press(Queued);
	// Thirteen frames are about 0.217 s. Twelve would land on 0.2 s, where rounding decides.
	Step(13);
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid()) << "0.2 s without a retry";
	// With the refusal lifted, only the missing entry can keep the ability inactive.
	Queued->bRefuse = false;
	Other->End();
	EXPECT_FALSE(Queued->IsActive());
}

TEST_F(FAbilityQueueTest, AFailedRetryKeepsTheEntry)
{
	Queued->bRefuse = true;
	Press(Queued);
	Abilities->RetryQueuedAbility();
	// A retry clears the entry only when it succeeds; otherwise it waits for another chance until
	// its time runs out.
	EXPECT_EQ(Abilities->GetQueuedAbilityHandle(), Queued->GetCurrentAbilitySpecHandle());
}

// The queue's countdown alone: a tick that reaches or passes the end drops the entry untried,
// and one without an entry changes nothing.
TEST_F(FAbilityQueueTest, TheQueueCountsDownAndDropsItsEntryWhenTheTimeRunsOut)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bQueue;
		float DeltaTime;
		bool bKept;
		float TimeLeft;
	};
	const FCase Cases[] = {
		{TEXT("a short tick"), true, 0.05f, true, 0.15f},
		{TEXT("a tick to exactly the end"), true, 0.2f, false, 0.f},
		{TEXT("a tick past the end"), true, 0.5f, false, 0.f},
		{TEXT("nothing queued"), false, 0.5f, false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Queued->bRefuse = Case.bQueue;
		if (Case.bQueue)
		{
			Press(Queued);
			// The component ticks only while an entry waits, so queuing has to switch the tick on
			// and dropping the entry switches it off.
			ASSERT_TRUE(Abilities->GetShouldTick());
			ASSERT_TRUE(Abilities->IsComponentTickEnabled());
		}
		// Called directly rather than through the world, so that the time step is exactly the
		// row's.
		Abilities->TickComponent(Case.DeltaTime, LEVELTICK_All, nullptr);
		EXPECT_EQ(Abilities->GetQueuedAbilityHandle().IsValid(), Case.bKept);
		EXPECT_NEAR(Abilities->GetQueuedAbilityTimeLeft(), Case.TimeLeft, 1e-6f);
		EXPECT_EQ(Abilities->GetShouldTick(), Case.bKept);
		EXPECT_EQ(Abilities->IsComponentTickEnabled(), Case.bKept);
		EXPECT_FALSE(Queued->IsActive()) << "never tried by the tick";
		// Longer than the queue time, so it drops an entry the row has kept; otherwise the next
		// row's press would be a repeat and would not get its full 0.2 s.
		Abilities->TickComponent(1.f, LEVELTICK_All, nullptr);
	}
}

TEST_F(FAbilityWorldTest, OnlyAFirstGrantOfAClassAnnouncesTheNewSpec)
{
	TArray<int32> Granted;
	Abilities->OnAbilityGranted.AddLambda([&Granted](const FGameplayAbilitySpec& Spec) { Granted.Add(Spec.Level); });
	Grant<UAbilityTestAbility>(1);
	Grant<UAbilityTestAbility>(3);
	Grant<UAbilityTestOtherAbility>(2);
	// The second grant of the same class, at level 3, is missing: it replaces a given class and is
	// told as a level change instead.
	EXPECT_EQ(Granted, (TArray<int32>{1, 2}));
}
