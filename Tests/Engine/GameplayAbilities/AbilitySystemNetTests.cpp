/*
 * Runs a host and a client in one process and checks how abilities, attributes and gameplay
 * effects travel between them. The tests share one pattern: act on one side, call Step so the
 * network can carry the result, then compare both components. SetUp leaves a server actor and the
 * client's replicated copy of it. Since both sides write to the same ability log and read the same
 * class default objects, an event that runs on both sides appears twice in the log.
 */
#include "AbilityTestTypes.h"
#include "GameplayTagsManager.h"
#include "Net/NetPairTest.h"

namespace
{
	// Looks the tag up afresh on each call, because SetUp destroys and rebuilds the tag tree for
	// each test. Call it only after SetUp has added the tag table entry.
	FGameplayTag SlowedTag()
	{
		return FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Slowed")));
	}

	FGameplayModifierInfo SpeedModifier(EGameplayModOp::Type Op, float Magnitude)
	{
		FGameplayModifierInfo Modifier;
		Modifier.Attribute = UTestAttributeSet::GetSpeedAttribute();
		Modifier.ModifierOp = Op;
		Modifier.ModifierMagnitude = FScalableFloat(Magnitude);
		return Modifier;
	}
}

// A host and a client; the client owns one actor with an ability system, the host another.
class FAbilitySystemNetTest : public FNetPairTest
{
protected:
	// The order matters: the effects need the tag, so the tag comes first, and both exist before
	// the base class brings up the pair.
	void SetUp() override
	{
		AbilityTestLog().Reset();
		UGameplayTagsManager::Get().DestroyGameplayTagTree();
		UGameplayTagsManager::Get().AddTagTableEntries({TEXT("(Tag=\"Status.Slowed\")")}, TEXT("ability net tests"));
		SetUpEffects();
		FNetPairTest::SetUp();
		// A failed assertion in the base SetUp returns only from that function, so without this
		// check the spawning below would go on with a broken pair.
		if (HasFatalFailure())
		{
			return;
		}
		ServerActor = SpawnOnServer<ATestAbilityActor>(ServerSidePC());
		// The set is created on the server alone, with the actor as its outer; the client gets its
		// copy through replication.
		ServerActor->AbilitySystem->AddAttributeSetSubobject(NewObject<UTestAttributeSet>(ServerActor, TEXT("Attributes")));
		ClientActor = ReplicateToClient<ATestAbilityActor>(ServerActor);
		ASSERT_NE(ClientActor, nullptr);
	}

	// Edits the class default objects, which outlive a single test. Modifiers are assigned as
	// whole arrays, so repeated set-ups replace the old entry instead of stacking a second one.
	static void SetUpEffects()
	{
		UGameplayEffect* Timed = GetMutableDefault<UTestTimedSpeedEffect>();
		Timed->DurationPolicy = EGameplayEffectDurationType::HasDuration;
		// Half a second, so the tests' AdvanceTime(0.6f) passes the end of the effect.
		Timed->DurationMagnitude = FScalableFloat(0.5f);
		Timed->Modifiers = {SpeedModifier(EGameplayModOp::Additive, 50.f)};
		Timed->GrantedTags = FGameplayTagContainer(SlowedTag());
		UGameplayEffect* Infinite = GetMutableDefault<UTestInfiniteSpeedEffect>();
		Infinite->DurationPolicy = EGameplayEffectDurationType::Infinite;
		Infinite->Modifiers = {SpeedModifier(EGameplayModOp::Multiplicitive, 2.f)};
	}

	UTestAbilitySystemComponent* ServerSystem() const { return ServerActor->AbilitySystem; }
	UTestAbilitySystemComponent* ClientSystem() const { return ClientActor->AbilitySystem; }

	// Returns null when the component has no such spec, the spec has no instance, or the instance
	// isn't a UTestAbility. Test lines that dereference the result directly rely on the spec
	// having arrived.
	static UTestAbility* Instance(UAbilitySystemComponent* Component, FGameplayAbilitySpecHandle Handle)
	{
		const FGameplayAbilitySpec* Spec = Component->FindAbilitySpecFromHandle(Handle);
		return Spec != nullptr ? Cast<UTestAbility>(Spec->Instance) : nullptr;
	}

	static float Speed(const UAbilitySystemComponent* Component) { return Component->GetNumericAttribute(UTestAttributeSet::GetSpeedAttribute()); }

	// The default key is an empty one, which is enough on the host; on the client such a call is
	// refused.
	static FActiveGameplayEffectHandle Apply(UAbilitySystemComponent* Component, const UGameplayEffect* Effect, FPredictionKey Key = FPredictionKey())
	{
		return Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext(), Key);
	}

	ATestAbilityActor* ServerActor = nullptr;
	ATestAbilityActor* ClientActor = nullptr;
};

TEST_F(FAbilitySystemNetTest, GivenSpecsReachTheOwningClientWithLevelsAndInstancesOfItsOwn)
{
	const FGameplayAbilitySpecHandle Held = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestAbility::StaticClass(), 2, 3));
	const FGameplayAbilitySpecHandle Suit = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestServerAbility::StaticClass(), 4));
	Step(3);
	ASSERT_EQ(ClientSystem()->GetActivatableAbilities().Num(), 2);
	const FGameplayAbilitySpec* ClientHeld = ClientSystem()->FindAbilitySpecFromHandle(Held);
	ASSERT_NE(ClientHeld, nullptr);
	EXPECT_EQ(ClientHeld->Level, 2);
	EXPECT_EQ(ClientHeld->InputID, 3);
	EXPECT_EQ(ClientSystem()->FindAbilitySpecFromHandle(Suit)->Level, 4);
	UTestAbility* ClientInstance = Instance(ClientSystem(), Held);
	ASSERT_NE(ClientInstance, nullptr);
	// Both sides live in one process, so comparing pointers proves that the client made its own
	// instance rather than sharing the host's.
	EXPECT_NE(ClientInstance, Instance(ServerSystem(), Held));
	EXPECT_EQ(ClientInstance->GetOuter(), ClientActor);
	EXPECT_EQ(ClientInstance->Gives, 1);

	// A level set alone stays on the server until the granted ability is marked dirty.
	FGameplayAbilitySpec* ServerHeld = ServerSystem()->FindAbilitySpecFromHandle(Held);
	ServerHeld->Level = 7;
	// Longer than the three steps that deliver a marked change below, so the old level isn't just
	// a late update.
	Step(5);
	EXPECT_EQ(ClientSystem()->FindAbilitySpecFromHandle(Held)->Level, 2);
	ServerSystem()->MarkAbilitySpecDirty(*ServerHeld);
	Step(3);
	EXPECT_EQ(ClientSystem()->FindAbilitySpecFromHandle(Held)->Level, 7);
	// The new level updates the existing spec: the client's instance, with its state, is kept.
	EXPECT_EQ(Instance(ClientSystem(), Held), ClientInstance);

	ServerSystem()->ClearAbility(Held);
	Step(3);
	EXPECT_EQ(ClientSystem()->FindAbilitySpecFromHandle(Held), nullptr);
	EXPECT_NE(ClientSystem()->FindAbilitySpecFromHandle(Suit), nullptr);
}

TEST_F(FAbilitySystemNetTest, AServerInitiatedAbilityRunsOnTheHostThenTheOwningClient)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bClientTries;
	};
	// In the second case the grant and the activation are made with no Step between them, so the
	// client has to learn of both within the same wait.
	for (const FCase& Case : {FCase{TEXT("client's try"), true}, FCase{TEXT("host's try, in the frame it gives the ability"), false}})
	{
		SCOPED_TRACE(Case.Name);
		const FGameplayAbilitySpecHandle Handle = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestServerAbility::StaticClass()));
		if (Case.bClientTries)
		{
			Step(3);
			// True here means only that the request went out; the run is counted after the
			// server's answer.
			EXPECT_TRUE(ClientSystem()->TryActivateAbility(Handle));
			// Nothing runs on the client before the server decided.
			EXPECT_EQ(Instance(ClientSystem(), Handle)->Activations, 0);
		}
		else
		{
			EXPECT_TRUE(ServerSystem()->TryActivateAbility(Handle));
		}
		Step(4);
		UTestAbility* OnServer = Instance(ServerSystem(), Handle);
		UTestAbility* OnClient = Instance(ClientSystem(), Handle);
		ASSERT_NE(OnClient, nullptr);
		EXPECT_EQ(OnServer->Activations, 1);
		EXPECT_EQ(OnClient->Activations, 1);
		EXPECT_TRUE(OnClient->IsActive());
		EXPECT_EQ(OnClient->GetCurrentActivationInfo().ActivationMode, EGameplayAbilityActivationMode::Confirmed);

		// The host's replicated end ends the client's run once.
		AbilityTestLog().Reset();
		// The last two arguments are replicate the end (true) and was cancelled (false).
		OnServer->EndAbility(Handle, OnServer->GetCurrentActorInfo(), OnServer->GetCurrentActivationInfo(), true, false);
		Step(3);
		EXPECT_FALSE(OnClient->IsActive());
		// One line comes from each side. A third would mean that the client ended its run twice.
		EXPECT_EQ(AbilityTestLog(), (TArray<FString>{TEXT("ended TestServerAbility cancelled=0"), TEXT("ended TestServerAbility cancelled=0")}));
		ServerSystem()->ClearAbility(Handle);
		Step(3);
	}
}

TEST_F(FAbilitySystemNetTest, AClientsCancelReachesTheHost)
{
	const FGameplayAbilitySpecHandle Handle = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestServerAbility::StaticClass()));
	ASSERT_TRUE(ServerSystem()->TryActivateAbility(Handle));
	Step(4);
	UTestAbility* OnClient = Instance(ClientSystem(), Handle);
	ASSERT_TRUE(OnClient != nullptr && OnClient->IsActive());
	OnClient->CancelAbility(Handle, OnClient->GetCurrentActorInfo(), OnClient->GetCurrentActivationInfo(), true);
	Step(3);
	EXPECT_FALSE(Instance(ServerSystem(), Handle)->IsActive());
	// Counts only cancelled endings, one per side, so other log lines don't matter.
	EXPECT_EQ(AbilityTestLog().FilterByPredicate([](const FString& Line) { return Line == TEXT("ended TestServerAbility cancelled=1"); }).Num(), 2);
}

TEST_F(FAbilitySystemNetTest, AHostileClientsServerCallsTouchOnlyItsOwnSpecsInTheStateEachCallNeeds)
{
	// Belongs to the host's own controller, so its spec sits in a different component from the one
	// the client's calls arrive at.
	ATestAbilityActor* HostActor = SpawnOnServer<ATestAbilityActor>(HostPC());
	const FGameplayAbilitySpecHandle HostsOwn = HostActor->AbilitySystem->GiveAbility(FGameplayAbilitySpec(UTestServerAbility::StaticClass()));
	const FGameplayAbilitySpecHandle Local = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestLocalOnlyAbility::StaticClass()));
	const FGameplayAbilitySpecHandle Suit = ServerSystem()->GiveAbility(FGameplayAbilitySpec(UTestServerAbility::StaticClass()));
	FGameplayAbilitySpecHandle Unknown;
	Unknown.Handle = 987654;
	Step(3);

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Call;
	};
	// The lambdas capture the handles by reference, so they must run inside this test. Each calls
	// a server function directly, bypassing the checks TryActivateAbility makes on the client.
	const TArray<FCase> Cases = {
		{TEXT("try another component's spec"), [&] { ClientSystem()->ServerTryActivateAbility(HostsOwn, true, FPredictionKey()); }},
		{TEXT("try an unknown handle"), [&] { ClientSystem()->ServerTryActivateAbility(Unknown, false, FPredictionKey()); }},
		{TEXT("try a local-only ability on the server"), [&] { ClientSystem()->ServerTryActivateAbility(Local, false, FPredictionKey()); }},
		{TEXT("end an inactive ability"), [&] { ClientSystem()->ServerEndAbility(Suit); }},
		{TEXT("cancel another component's spec"), [&] { ClientSystem()->ServerCancelAbility(HostsOwn); }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AbilityTestLog().Reset();
		Case.Call();
		Step(3);
		// An empty log means no component was notified of a failure or an end. Activations aren't
		// logged, hence the separate counter checks.
		EXPECT_TRUE(AbilityTestLog().IsEmpty());
		EXPECT_EQ(Instance(HostActor->AbilitySystem, HostsOwn)->Activations, 0);
		EXPECT_EQ(Instance(ServerSystem(), Local)->Activations, 0);
		// A refused call is dropped without closing the client's connection.
		EXPECT_FALSE(ServerSide()->IsClosed());
	}

	// A second try of an active ability does not run it again.
	ClientSystem()->ServerTryActivateAbility(Suit, false, FPredictionKey());
	Step(3);
	ClientSystem()->ServerTryActivateAbility(Suit, false, FPredictionKey());
	Step(3);
	// The ability never ends by itself, so it is still active at the second call; a rerun would
	// make this 2.
	EXPECT_EQ(Instance(ServerSystem(), Suit)->Activations, 1);
	EXPECT_EQ(Instance(ClientSystem(), Suit)->Activations, 1);
}

TEST_F(FAbilitySystemNetTest, AttributeSetsReplicateAsSubobjectsAndNotifyEvenWhenUnchanged)
{
	const UTestAttributeSet* ClientSet = ClientSystem()->GetSet<UTestAttributeSet>();
	ASSERT_NE(ClientSet, nullptr);
	EXPECT_EQ(ClientSet->GetOuter(), ClientActor);
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 100.f);

	// The client already holds the value the host now sends: its rep-notify still runs.
	const_cast<UTestAttributeSet*>(ClientSet)->InitSpeed(150.f);
	// Counted from here because the set's first arrival may already have notified.
	const int32 NotifiesBefore = ClientSet->SpeedNotifies;
	ServerSystem()->SetNumericAttributeBase(UTestAttributeSet::GetSpeedAttribute(), 150.f);
	Step(3);
	EXPECT_EQ(ClientSet->SpeedNotifies, NotifiesBefore + 1);
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 150.f);
}

TEST_F(FAbilitySystemNetTest, AHostsTimedEffectMovesTheClientsValueAndReverts)
{
	int32 ClientRemovals = 0;
	ClientSystem()->OnAnyGameplayEffectRemovedDelegate().AddLambda([&ClientRemovals](const FActiveGameplayEffect&) { ++ClientRemovals; });
	ASSERT_TRUE(Apply(ServerSystem(), GetDefault<UTestTimedSpeedEffect>()).IsValid());
	Step(3);
	// The additive modifier gives 100 + 50 = 150.
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 150.f);
	EXPECT_TRUE(ClientSystem()->HasMatchingGameplayTag(SlowedTag()));
	EXPECT_EQ(ClientSystem()->GetNumActiveGameplayEffects(), 1);

	AdvanceTime(0.6f);
	Step(3);
	EXPECT_FLOAT_EQ(Speed(ServerSystem()), 100.f);
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 100.f);
	EXPECT_FALSE(ClientSystem()->HasMatchingGameplayTag(SlowedTag()));
	EXPECT_EQ(ClientSystem()->GetNumActiveGameplayEffects(), 0);
	// Exactly one removal: the client must not report both its own expiry and the host's.
	EXPECT_EQ(ClientRemovals, 1);
}

TEST_F(FAbilitySystemNetTest, APredictedEffectStaysOnItsClient)
{
	// A client's effect without a key is refused; with one it applies here only.
	EXPECT_FALSE(Apply(ClientSystem(), GetDefault<UTestInfiniteSpeedEffect>()).WasSuccessfullyApplied());
	const FActiveGameplayEffectHandle Predicted = Apply(ClientSystem(), GetDefault<UTestInfiniteSpeedEffect>(), FPredictionKey::CreateNewPredictionKey(ClientSystem()));
	ASSERT_TRUE(Predicted.IsValid());
	// The multiplier gives 100 * 2 = 200, on the client alone.
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 200.f);

	// The host's own effect arrives beside it; neither replaces the other.
	Apply(ServerSystem(), GetDefault<UTestTimedSpeedEffect>());
	Step(3);
	EXPECT_EQ(ServerSystem()->GetNumActiveGameplayEffects(), 1);
	EXPECT_FLOAT_EQ(Speed(ServerSystem()), 150.f);
	EXPECT_EQ(ClientSystem()->GetNumActiveGameplayEffects(), 2);
	// Additive modifiers apply before multiplicative ones: (100 + 50) * 2 = 300. The reverse order
	// would give 250.
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 300.f);
	// The client cannot remove the host's effect; the host's removal takes it.
	ClientSystem()->RemoveActiveGameplayEffectBySourceEffect(UTestTimedSpeedEffect::StaticClass(), nullptr);
	EXPECT_EQ(ClientSystem()->GetNumActiveGameplayEffects(), 2);
	// Outlasts the timed effect only; the predicted one is infinite, so the client falls back from
	// 300 to 200.
	AdvanceTime(0.6f);
	Step(3);
	EXPECT_EQ(ClientSystem()->GetNumActiveGameplayEffects(), 1);
	// The original handle still resolves, so the predicted entry itself survived rather than being
	// replaced.
	EXPECT_NE(ClientSystem()->GetActiveGameplayEffect(Predicted), nullptr);
	EXPECT_FLOAT_EQ(Speed(ClientSystem()), 200.f);
}
