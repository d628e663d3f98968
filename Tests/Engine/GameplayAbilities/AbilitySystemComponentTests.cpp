/*
 * Exercises the life of a gameplay ability on its component: giving, activating, pressing,
 * committing, cancelling, ending and clearing. Each test sets up instances of a test ability
 * through their tags or effects, calls the component, and reads counters on the instance, delegate
 * callbacks or the shared log, which records endings and failures in order. The fixture must
 * register the gameplay tags and configure the failure tags before the ability globals are
 * initialised, and the actor comes after that. Changing the actor's role is how a test stands on a
 * client, so abilities are given first, while the actor still has authority.
 */
#include "AbilitySystemGlobals.h"
#include "GameplayCueManager.h"
#include "AbilityTestTypes.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

namespace
{
	// The name has to be in SetUp's list or be a parent of one that is, as State.Stunned is of
	// State.Stunned.Hard. A test that needs a new tag adds it there.
	FGameplayTag Tag(const TCHAR* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	FGameplayTagContainer Tags(std::initializer_list<const TCHAR*> Names)
	{
		FGameplayTagContainer Result;
		for (const TCHAR* Name : Names)
		{
			Result.AddTag(Tag(Name));
		}
		return Result;
	}

	class FAbilitySystemTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			AbilityTestLog().Reset();
			TArray<FString> Lines;
			for (const TCHAR* Name : {TEXT("Fail.Blocked"), TEXT("Fail.Missing"), TEXT("Fail.Cooldown"), TEXT("State.Stunned.Hard"), TEXT("State.Ready"),
					 TEXT("Ability.Move.Dash"), TEXT("Ability.Move.Vault"), TEXT("Ability.Attack"), TEXT("A.B"), TEXT("A.C"), TEXT("Fail.Cost"), TEXT("Cooldown.Dash")})
			{
				Lines.Add(FString::Printf(TEXT("(Tag=\"%s\")"), Name));
			}
			// The old tree is dropped so that tags registered by other tests can't take part in
			// the matching.
			UGameplayTagsManager::Get().DestroyGameplayTagTree();
			UGameplayTagsManager::Get().AddTagTableEntries(Lines, TEXT("ability tests"));
			const TCHAR* Section = TEXT("/Script/GameplayAbilities.AbilitySystemGlobals");
			// The names are in the config, and their tags in the tree, before InitGlobalData runs.
			// A refused activation then reports these tags.
			GConfig->SetString(Section, TEXT("ActivateFailTagsBlockedName"), TEXT("Fail.Blocked"), GGameIni);
			GConfig->SetString(Section, TEXT("ActivateFailTagsMissingName"), TEXT("Fail.Missing"), GGameIni);
			GConfig->SetString(Section, TEXT("ActivateFailCooldownName"), TEXT("Fail.Cooldown"), GGameIni);
			GConfig->SetString(Section, TEXT("ActivateFailCostName"), TEXT("Fail.Cost"), GGameIni);
			UAbilitySystemGlobals::Get().InitGlobalData();

			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AbilityTestMap"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Actor = World->SpawnActor<ATestAbilityActor>();
			Component = Actor->AbilitySystem;
		}

		void TearDown() override
		{
			// Destroying the world lets go of the actor and its abilities, and the collection then
			// frees them before the next test builds its own.
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// Gives the ability at level 1. The handle that comes back is invalid when the component
		// refuses, as it does without authority.
		template <typename AbilityType = UTestAbility>
		FGameplayAbilitySpecHandle Give(int32 InputID = INDEX_NONE)
		{
			return Component->GiveAbility(FGameplayAbilitySpec(AbilityType::StaticClass(), 1, InputID));
		}

		// The ability object this component runs, not the class default. Tests write tags to it,
		// so several abilities of one class can behave differently. Null once the spec is gone.
		UTestAbility* Instance(FGameplayAbilitySpecHandle Handle)
		{
			const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromHandle(Handle);
			return Spec != nullptr ? Cast<UTestAbility>(Spec->GetPrimaryInstance()) : nullptr;
		}

		// Ends the ability normally: the last argument is the cancelled flag. Calling it again on
		// an ended ability has no effect, but the handle must still have its instance.
		void End(FGameplayAbilitySpecHandle Handle)
		{
			UTestAbility* Ability = Instance(Handle);
			Ability->EndAbility(Handle, Ability->GetCurrentActorInfo(), Ability->GetCurrentActivationInfo(), true, false);
		}

		UWorld* World = nullptr;
		ATestAbilityActor* Actor = nullptr;
		UTestAbilitySystemComponent* Component = nullptr;
	};
}

TEST_F(FAbilitySystemTest, OwnedTagsCountEachTagWithItsParentsAndReportEveryChangedCount)
{
	TArray<FString> Events;
	Component->RegisterGenericGameplayTagEvent().AddLambda([&Events](const FGameplayTag ChangedTag, int32 NewCount) {
		Events.Add(FString::Printf(TEXT("%s=%d"), *ChangedTag.ToString(), NewCount));
	});
	// A count goes to the tag and to its parents: A.B at 2 makes A 2, and one A.C makes it 3.
	Component->AddLooseGameplayTag(Tag(TEXT("A.B")), 2);
	Component->AddLooseGameplayTag(Tag(TEXT("A.C")));
	EXPECT_EQ(Component->GetTagCount(Tag(TEXT("A"))), 3);
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Tag(TEXT("A"))));
	EXPECT_TRUE(Component->HasAllMatchingGameplayTags(Tags({TEXT("A.B"), TEXT("A.C")})));

	// Only the two that are held come off. A drops from 3 to 1 because of A.C, and not below zero
	// as taking off all five would make it.
	Component->RemoveLooseGameplayTag(Tag(TEXT("A.B")), 5);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Tag(TEXT("A.B"))));
	EXPECT_EQ(Component->GetTagCount(Tag(TEXT("A"))), 1);
	// A tag that is not held: nothing changes, nothing is reported.
	Component->RemoveLooseGameplayTag(Tag(TEXT("A.B")));
	EXPECT_EQ(Component->GetTagCount(Tag(TEXT("A"))), 1);
	// The tag itself is reported before its parent, with the count it has after the change.
	const TArray<FString> Expected = {TEXT("A.B=2"), TEXT("A=2"), TEXT("A.C=1"), TEXT("A=3"), TEXT("A.B=0"), TEXT("A=1")};
	EXPECT_EQ(Events, Expected);
	// The owned tags are those added explicitly; the parent A has a count but isn't listed.
	EXPECT_EQ(Component->GetOwnedGameplayTags(), Tags({TEXT("A.C")}));
}

TEST_F(FAbilitySystemTest, GiveAndClearInsideAWalkWaitUntilTheWalkEnds)
{
	const FGameplayAbilitySpecHandle First = Give();
	const FGameplayAbilitySpecHandle Second = Give();
	ASSERT_TRUE(Component->TryActivateAbility(First));
	FGameplayAbilitySpecHandle Added;
	int32 SpecsSeenInside = 0;
	// This runs while CancelAbilities is going through the component's list. Changing the list
	// there could move or remove specs still in use, so the clear and the give are put off until
	// the walk is over.
	Instance(First)->OnGameplayAbilityCancelled.AddLambda([&]() {
		Component->ClearAbility(Second);
		Added = Give();
		SpecsSeenInside = Component->GetActivatableAbilities().Num();
	});
	Component->CancelAbilities(nullptr, nullptr, nullptr);

	EXPECT_EQ(SpecsSeenInside, 2);
	EXPECT_EQ(Component->FindAbilitySpecFromHandle(Second), nullptr);
	// After the walk Second is gone and Added is in, which again makes two. Its give notification
	// has come exactly once.
	ASSERT_NE(Component->FindAbilitySpecFromHandle(Added), nullptr);
	EXPECT_EQ(Instance(Added)->Gives, 1);
	EXPECT_EQ(Component->GetActivatableAbilities().Num(), 2);
}

TEST_F(FAbilitySystemTest, AnAbilityClearedWhileActiveEndsCancelledAndGoes)
{
	const FGameplayAbilitySpecHandle Handle = Give();
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	Component->ClearAbility(Handle);
	EXPECT_EQ(Component->FindAbilitySpecFromHandle(Handle), nullptr);
	// The running ability is told that it ended as cancelled before its spec disappears, so it can
	// still clean up.
	EXPECT_EQ(AbilityTestLog(), TArray<FString>({TEXT("ended TestAbility cancelled=1")}));
}

TEST_F(FAbilitySystemTest, ARefusedTryNotifiesItsFailureTagThenTheCallbacks)
{
	TArray<FString> Callbacks;
	Component->AbilityFailedCallbacks.AddLambda([&Callbacks](const UGameplayAbility*, const FGameplayTagContainer& FailureTags) {
		Callbacks.Add(FailureTags.ToStringSimple());
	});
	const FGameplayAbilitySpecHandle Blocked = Give();
	// The owned tag is State.Stunned.Hard, which matches this parent, so blocking by State.Stunned
	// covers the more specific states too.
	Instance(Blocked)->ActivationBlockedTags = Tags({TEXT("State.Stunned")});
	const FGameplayAbilitySpecHandle NeedsReady = Give();
	Instance(NeedsReady)->ActivationRequiredTags = Tags({TEXT("State.Ready")});

	Component->AddLooseGameplayTag(Tag(TEXT("State.Stunned.Hard")));
	EXPECT_FALSE(Component->TryActivateAbility(Blocked));
	EXPECT_FALSE(Component->TryActivateAbility(NeedsReady));
	// Each refusal is reported in two places, on the ability and through the component's
	// callbacks, with the tag that names its reason.
	EXPECT_EQ(AbilityTestLog(), TArray<FString>({TEXT("failed TestAbility tags=Fail.Blocked"), TEXT("failed TestAbility tags=Fail.Missing")}));
	EXPECT_EQ(Callbacks, TArray<FString>({TEXT("Fail.Blocked"), TEXT("Fail.Missing")}));
	EXPECT_EQ(Instance(Blocked)->Activations, 0);

	// Swapping the two owned tags removes both reasons, and the same abilities now start without
	// being given again.
	Component->RemoveLooseGameplayTag(Tag(TEXT("State.Stunned.Hard")));
	Component->AddLooseGameplayTag(Tag(TEXT("State.Ready")));
	EXPECT_TRUE(Component->TryActivateAbility(Blocked));
	EXPECT_TRUE(Component->TryActivateAbility(NeedsReady));
	// An active instanced ability is not activated a second time.
	EXPECT_FALSE(Component->TryActivateAbility(Blocked));
	EXPECT_EQ(Instance(Blocked)->Activations, 1);
}

TEST_F(FAbilitySystemTest, AnActiveAbilityOwnsItsTagsBlocksAndCancelsByTagUntilItEnds)
{
	const FGameplayAbilitySpecHandle Vault = Give();
	Instance(Vault)->AbilityTags = Tags({TEXT("Ability.Move.Vault")});
	const FGameplayAbilitySpecHandle Attack = Give();
	Instance(Attack)->AbilityTags = Tags({TEXT("Ability.Attack")});
	const FGameplayAbilitySpecHandle Dash = Give();
	UTestAbility* DashAbility = Instance(Dash);
	DashAbility->AbilityTags = Tags({TEXT("Ability.Move.Dash")});
	DashAbility->ActivationOwnedTags = Tags({TEXT("State.Stunned.Hard")});
	// Ability.Move matches Vault and also Dash itself. Dash stays active all the same, because an
	// ability isn't cancelled by its own activation.
	DashAbility->CancelAbilitiesWithTag = Tags({TEXT("Ability.Move")});
	DashAbility->BlockAbilitiesWithTag = Tags({TEXT("Ability.Attack")});

	ASSERT_TRUE(Component->TryActivateAbility(Vault));
	ASSERT_TRUE(Component->TryActivateAbility(Dash));
	EXPECT_FALSE(Instance(Vault)->IsActive());
	EXPECT_TRUE(DashAbility->IsActive());
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Tag(TEXT("State.Stunned"))));
	// Attack has no blocking tags of its own; the refusal comes from the running Dash.
	EXPECT_FALSE(Component->TryActivateAbility(Attack));

	// The owned tag and the block last as long as Dash is active, so both must be gone after this
	// and Attack can start.
	End(Dash);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Tag(TEXT("State.Stunned"))));
	EXPECT_TRUE(Component->TryActivateAbility(Attack));
}

TEST_F(FAbilitySystemTest, EndAndCancelNotifyOnceWithTheCancelledFlagInOrder)
{
	const FGameplayAbilitySpecHandle Handle = Give();
	UTestAbility* Ability = Instance(Handle);
	TArray<FString> Order;
	Component->AbilityEndedCallbacks.AddLambda([&Order](UGameplayAbility*) { Order.Add(TEXT("callbacks")); });
	Component->OnAbilityEnded.AddLambda([&Order](const FAbilityEndedData& Data) { Order.Add(FString::Printf(TEXT("ended cancelled=%d"), Data.bWasCancelled ? 1 : 0)); });

	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	Ability->OnGameplayAbilityEnded.AddLambda([&Order, Ability](UGameplayAbility*) { Order.Add(Ability->IsActive() ? TEXT("ability ended, active") : TEXT("ability ended, inactive")); });
	End(Handle);
	// The second end finds the ability inactive and reports nothing, so the order below holds a
	// single run.
	End(Handle);
	// The ability's own delegate runs while it still counts as active. The component's two
	// delegates follow.
	EXPECT_EQ(Order, TArray<FString>({TEXT("ability ended, active"), TEXT("callbacks"), TEXT("ended cancelled=0")}));

	Order.Reset();
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	int32 Cancels = 0;
	Ability->OnGameplayAbilityCancelled.AddLambda([&Cancels]() { ++Cancels; });
	Component->CancelAbilityHandle(Handle);
	Component->CancelAbilityHandle(Handle);
	End(Handle);
	EXPECT_EQ(Cancels, 1);
	// The ability's own ended delegate doesn't appear here although it was bound before the first
	// end: its bindings don't outlast an activation and have to be made again. The component's do
	// last. The second cancel and the later end add nothing.
	EXPECT_EQ(Order, TArray<FString>({TEXT("callbacks"), TEXT("ended cancelled=1")}));
	EXPECT_EQ(AbilityTestLog(), TArray<FString>({TEXT("ended TestAbility cancelled=0"), TEXT("ended TestAbility cancelled=1")}));
}

TEST_F(FAbilitySystemTest, ACancelUnderAScopeLockRunsWhenTheLockEnds)
{
	const FGameplayAbilitySpecHandle Handle = Give();
	UTestAbility* Ability = Instance(Handle);
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	// Locked twice to show that the locks are counted: the cancel is kept back after the first
	// release and runs on the second.
	Ability->IncrementListLock();
	Ability->IncrementListLock();
	Ability->CancelAbility(Handle, Ability->GetCurrentActorInfo(), Ability->GetCurrentActivationInfo(), true);
	Ability->DecrementListLock();
	EXPECT_TRUE(Ability->IsActive());
	Ability->DecrementListLock();
	EXPECT_FALSE(Ability->IsActive());
	EXPECT_EQ(AbilityTestLog(), TArray<FString>({TEXT("ended TestAbility cancelled=1")}));
}

TEST_F(FAbilitySystemTest, CancelAbilitiesFiltersByWithAndWithoutTags)
{
	// The two bools decide whether a filter is passed at all, since a null filter and an empty one
	// mean different things.
	struct FCase
	{
		const TCHAR* Label;
		bool bWith;
		std::initializer_list<const TCHAR*> With;
		bool bWithout;
		std::initializer_list<const TCHAR*> Without;
		bool bDashCancelled;
		bool bAttackCancelled;
	};
	// A null with-filter puts no limit on the cancel, while an empty one matches nothing and
	// cancels nothing. In the fourth row Ability matches both abilities, and the without-filter
	// then spares Dash.
	const FCase Cases[] = {
		{TEXT("no filters"), false, {}, false, {}, true, true},
		{TEXT("empty with"), true, {}, false, {}, false, false},
		{TEXT("with parent"), true, {TEXT("Ability.Move")}, false, {}, true, false},
		{TEXT("with, without"), true, {TEXT("Ability")}, true, {TEXT("Ability.Move.Dash")}, false, true},
		{TEXT("without only"), false, {}, true, {TEXT("Ability.Attack")}, true, false},
	};
	const FGameplayAbilitySpecHandle Dash = Give();
	Instance(Dash)->AbilityTags = Tags({TEXT("Ability.Move.Dash")});
	const FGameplayAbilitySpecHandle Attack = Give();
	Instance(Attack)->AbilityTags = Tags({TEXT("Ability.Attack")});
	for (const FCase& Case : Cases)
	{
		// The results are ignored on purpose: an ability that the row before spared is still
		// active and refuses a second start. Either way both are active before the cancel.
		Component->TryActivateAbility(Dash);
		Component->TryActivateAbility(Attack);
		const FGameplayTagContainer With = Tags(Case.With);
		const FGameplayTagContainer Without = Tags(Case.Without);
		Component->CancelAbilities(Case.bWith ? &With : nullptr, Case.bWithout ? &Without : nullptr);
		EXPECT_EQ(!Instance(Dash)->IsActive(), Case.bDashCancelled) << Case.Label;
		EXPECT_EQ(!Instance(Attack)->IsActive(), Case.bAttackCancelled) << Case.Label;
	}
	// Attack is still active from the last row, and the ability passed in is the one that the
	// cancel leaves alone.
	Component->CancelAllAbilities(Instance(Attack));
	EXPECT_FALSE(Instance(Dash)->IsActive());
	EXPECT_TRUE(Instance(Attack)->IsActive());
}

TEST_F(FAbilitySystemTest, APressActivatesWithTheInputHeldAndReachesAnActiveAbility)
{
	const FGameplayAbilitySpecHandle Handle = Give(3);
	const FGameplayAbilitySpecHandle Other = Give(4);
	UTestAbility* Ability = Instance(Handle);
	// This press starts the ability. The input already reads as held inside the activation, and
	// the press isn't also delivered as an input event, so Presses stays at 0 until the next one.
	Component->AbilityLocalInputPressed(3);
	EXPECT_EQ(Ability->Activations, 1);
	EXPECT_TRUE(Ability->bInputHeldAtActivation);
	EXPECT_EQ(Ability->Presses, 0);
	Component->AbilityLocalInputPressed(3);
	EXPECT_EQ(Ability->Presses, 1);
	Component->AbilityLocalInputReleased(3);
	EXPECT_EQ(Ability->Releases, 1);
	EXPECT_FALSE(Component->FindAbilitySpecFromHandle(Handle)->InputPressed);
	// Its input number is 4, so the presses of 3 pass it by.
	EXPECT_EQ(Instance(Other)->Activations, 0);

	// A later try is not a press: the input reads as released.
	End(Handle);
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	EXPECT_FALSE(Ability->bInputHeldAtActivation);
}

TEST_F(FAbilitySystemTest, EachMachineInstancesAGivenAbilityAndTellsItOfItsAvatar)
{
	const FGameplayAbilitySpecHandle Handle = Give();
	UTestAbility* Ability = Instance(Handle);
	ASSERT_NE(Ability, nullptr);
	// Giving creates an instance of its own, so state written to it can't leak into the class
	// default.
	EXPECT_NE(Ability, GetDefault<UTestAbility>());
	EXPECT_EQ(Ability->Gives, 1);
	// The actor info was set up before the ability was given, so its count starts at zero. Setting
	// the info and refreshing it each tell the ability about the avatar, which makes two.
	Component->InitAbilityActorInfo(Actor, Actor);
	Component->RefreshAbilityActorInfo();
	EXPECT_EQ(Ability->AvatarSets, 2);

	// Without an avatar nothing can activate.
	Component->InitAbilityActorInfo(Actor, nullptr);
	EXPECT_FALSE(Component->TryActivateAbility(Handle));
}

TEST_F(FAbilitySystemTest, OnlyTheAuthorityGivesAndClears)
{
	const FGameplayAbilitySpecHandle Handle = Give();
	// The first ability was given with authority. After the role change a give returns an invalid
	// handle and a clear leaves the spec in place.
	Actor->SetRole(ROLE_SimulatedProxy);
	EXPECT_FALSE(Give().IsValid());
	Component->ClearAbility(Handle);
	EXPECT_NE(Component->FindAbilitySpecFromHandle(Handle), nullptr);
}

TEST_F(FAbilitySystemTest, ALocalOnlyAbilityRunsOnlyWhereItsAvatarIsControlled)
{
	// A simulated copy on a client: nobody here controls it.
	const FGameplayAbilitySpecHandle OnProxy = Give<UTestLocalOnlyAbility>();
	// Changed only after the give, which would be refused on a proxy.
	Actor->SetRole(ROLE_SimulatedProxy);
	EXPECT_FALSE(Component->TryActivateAbility(OnProxy));
	EXPECT_EQ(Instance(OnProxy)->Activations, 0);

	// The client's own pawn: it runs there, without authority or a prediction key.
	APawn* Pawn = World->SpawnActor<APawn>();
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	Controller->Possess(Pawn);
	UTestAbilitySystemComponent* PawnComponent = NewObject<UTestAbilitySystemComponent>(Pawn, TEXT("PawnAbilitySystem"));
	// This pawn gets its component by hand, so it has to be registered and told its owner and
	// avatar before an ability is given.
	PawnComponent->RegisterComponent();
	PawnComponent->InitAbilityActorInfo(Pawn, Pawn);
	const FGameplayAbilitySpecHandle OnClient = PawnComponent->GiveAbility(FGameplayAbilitySpec(UTestLocalOnlyAbility::StaticClass()));
	// Possessed by a controller in this world, the pawn is locally controlled, and the role now
	// takes its authority away. Activation has to rest on local control alone.
	Pawn->SetRole(ROLE_AutonomousProxy);
	ASSERT_TRUE(PawnComponent->TryActivateAbility(OnClient));
	const UTestAbility* Ability = Cast<UTestAbility>(PawnComponent->FindAbilitySpecFromHandle(OnClient)->GetPrimaryInstance());
	EXPECT_EQ(Ability->Activations, 1);
	EXPECT_FALSE(Ability->bAuthorityOrKeyAtActivation);
}

TEST_F(FAbilitySystemTest, PredictionKeysAreDistinctAndAWindowLendsOneToTheComponent)
{
	const FPredictionKey First = FPredictionKey::CreateNewPredictionKey(Component);
	const FPredictionKey Second = FPredictionKey::CreateNewPredictionKey(Component);
	EXPECT_TRUE(First.IsValidKey());
	EXPECT_NE(First, Second);
	EXPECT_FALSE(FPredictionKey().IsValidKey());

	{
		// With authority there is nothing to predict, so the window leaves the component without a
		// key.
		FScopedPredictionWindow OnAuthority(Component);
		EXPECT_FALSE(Component->ScopedPredictionKey.IsValidKey());
	}
	Actor->SetRole(ROLE_AutonomousProxy);
	{
		// On a client the window creates a key and lends it to the component until the scope
		// closes; the check after the block sees it gone.
		FScopedPredictionWindow OnClient(Component);
		EXPECT_TRUE(Component->ScopedPredictionKey.IsValidKey());
	}
	EXPECT_FALSE(Component->ScopedPredictionKey.IsValidKey());
}

TEST_F(FAbilitySystemTest, CommitRechecksThenAppliesCooldownAndCostAndAFailedOneAppliesNothing)
{
	UTestAttributeSet* Set = NewObject<UTestAttributeSet>(Actor, TEXT("Attributes"));
	Component->AddAttributeSetSubobject(Set);
	// Effects are given to the ability as classes, so they are set up on the class defaults. Those
	// are shared by the whole process, and the values stay after this test.
	UGameplayEffect* Cooldown = GetMutableDefault<UTestCooldownEffect>();
	Cooldown->DurationPolicy = EGameplayEffectDurationType::HasDuration;
	Cooldown->DurationMagnitude = FScalableFloat(2.f);
	Cooldown->GrantedTags = Tags({TEXT("Cooldown.Dash")});
	UGameplayEffect* Cost = GetMutableDefault<UTestCostEffect>();
	FGameplayModifierInfo Spend;
	Spend.Attribute = UTestAttributeSet::GetSpeedAttribute();
	// Speed starts at 100, so the first commit leaves 40, which is too little for a second one.
	Spend.ModifierMagnitude = FScalableFloat(-60.f);
	Cost->Modifiers = {Spend};
	const FGameplayAbilitySpecHandle Handle = Give();
	UTestAbility* Ability = Instance(Handle);
	Ability->CooldownGameplayEffectClass = UTestCooldownEffect::StaticClass();
	Ability->CostGameplayEffectClass = UTestCostEffect::StaticClass();
	auto Commit = [&]() { return Ability->CommitAbility(Handle, Ability->GetCurrentActorInfo(), Ability->GetCurrentActivationInfo()); };
	const FGameplayAttribute Speed = UTestAttributeSet::GetSpeedAttribute();

	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	EXPECT_TRUE(Commit());
	EXPECT_FLOAT_EQ(Component->GetNumericAttribute(Speed), 40.f);
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Tag(TEXT("Cooldown"))));
	End(Handle);
	// Both the cooldown and the cost stand in the way now, with 40 against 60. The cooldown is
	// checked first and is the reason reported.
	EXPECT_FALSE(Component->TryActivateAbility(Handle));

	// Nine frames of 0.25 make 2.25 seconds, just past the cooldown of 2. The next try is then
	// refused for its cost alone.
	for (int32 Frame = 0; Frame < 9; ++Frame)
	{
		World->Tick(LEVELTICK_All, 0.25f);
	}
	EXPECT_FALSE(Component->TryActivateAbility(Handle));
	Component->SetNumericAttributeBase(Speed, 100.f);
	ASSERT_TRUE(Component->TryActivateAbility(Handle));
	// Lowered after activation has passed its own check. The commit tests the cost again and
	// fails, and it must apply neither effect: Speed stays at 10 and no cooldown tag appears.
	Component->SetNumericAttributeBase(Speed, 10.f);
	EXPECT_FALSE(Commit());
	EXPECT_FLOAT_EQ(Component->GetNumericAttribute(Speed), 10.f);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Tag(TEXT("Cooldown"))));
	// Other lines in the log are filtered out. The failed commit adds no failure line and doesn't
	// end the ability, so three entries remain.
	const TArray<FString> Notifications = AbilityTestLog().FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("ended")) || Line.StartsWith(TEXT("failed")); });
	EXPECT_EQ(Notifications, TArray<FString>({TEXT("ended TestAbility cancelled=0"), TEXT("failed TestAbility tags=Fail.Cooldown"), TEXT("failed TestAbility tags=Fail.Cost")}));
}

TEST(AbilitySystemGlobals, TheCueManagerIsTheEngineDefaultWithoutAConfiguredClass)
{
	UGameplayCueManager* Manager = UAbilitySystemGlobals::Get().GetGameplayCueManager();
	ASSERT_NE(Manager, nullptr);
	// Read from the manager that is created when no class is configured; a configured class could
	// answer differently.
	EXPECT_TRUE(Manager->ShouldAsyncLoadObjectLibrariesAtStart());
}
