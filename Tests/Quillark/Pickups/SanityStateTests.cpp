// A sanity state applies its damage modifier to its owner and, for the local player, its minimap
// type requests for as long as it lives, and takes back exactly what it applied.
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"
#include "ProgressionTestTypes.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Fixture that makes a state's effects readable from outside: the modifier on its owner's
	// health component, the request counts in the painter and the events in a recording provider.
	// SpawnState builds a state with known values, and Requests folds three counters into one
	// string, so that one comparison catches a change in any of them.
	class FSanityStateTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base goes first because the painter is looked up in World, which this class does
			// not set itself.
			FPickupWorldTest::SetUp();
			Painter = AMinimapPainter::GetMinimapPainter(World);
			Provider = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
		}

		virtual void TearDown() override
		{
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			// Script overrides sit on the class, so they outlast the state and the test. Those set
			// in this file hold a reference to a local array of their test and must be gone before
			// another state calls these events.
			ASanityStateTestState::StaticClass()->ClearScriptOverride(TEXT("BP_BeginSanity"));
			ASanityStateTestState::StaticClass()->ClearScriptOverride(TEXT("BP_EndSanity"));
			FPickupWorldTest::TearDown();
		}

		// A state of Owner with index 3, +20 % damage received, Door hidden twice, Shop once
		// and Teleport to the current room only.
		ASanityStateTestState* SpawnState(AActor* Owner, bool bBeginPlay = true)
		{
			// Spawning is deferred so that the index, the modifier and both type lists are set
			// before begin play applies them. With bBeginPlay false the actor is left unfinished
			// and has applied nothing.
			ASanityStateTestState* State = World->SpawnActorDeferred<ASanityStateTestState>(ASanityStateTestState::StaticClass(), FTransform::Identity, Owner);
			State->StateIndex = 3;
			State->DamageReceivedModifierPercent = 20;
			State->HiddenMinimapObjectTypes = {EMinimapObjectType::Door, EMinimapObjectType::Door, EMinimapObjectType::Shop};
			State->CurrentRoomOnlyMinimapObjectTypes = {EMinimapObjectType::Teleport};
			if (bBeginPlay)
			{
				State->FinishSpawning(FTransform::Identity);
			}
			return State;
		}

		FString Requests() const
		{
			return FString::Printf(TEXT("door %d shop %d teleport %d"), Painter->GetHiddenTypeRequests(EMinimapObjectType::Door),
				Painter->GetHiddenTypeRequests(EMinimapObjectType::Shop), Painter->GetCurrentRoomVisibleOnlyTypeRequests(EMinimapObjectType::Teleport));
		}

		AMinimapPainter* Painter = nullptr;
		TSharedPtr<FAnalyticsProviderRecording> Provider;
	};
}

TEST_F(FSanityStateTest, TheLocalPlayersStateAppliesItsModifierRequestsAndAnalyticsUntilItEnds)
{
	ASSERT_NE(Painter, nullptr);
	APlayerCharacter* Player = HostCharacter();
	ASSERT_TRUE(Player->IsLocallyControlled());
	UHealthComponent* Health = Player->GetHealthComponent();
	// The host's character may already carry a modifier, so the checks compare with this value and
	// not with 0.
	const int32 ModifierBefore = Health->DamageModifierPercent;

	ASanityStateTestState* State = SpawnState(Player);
	EXPECT_EQ(State->StateName, FName(TEXT("SanityState(3)")));
	EXPECT_TRUE(State->bLocalPlayerOwner);
	EXPECT_EQ(State->GetPlayerSanity(), Player->PlayerSanity);
	EXPECT_EQ(Health->DamageModifierPercent, ModifierBefore + 20);
	EXPECT_EQ(Requests(), TEXT("door 2 shop 1 teleport 1")) << "a type listed twice asks twice";
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Events = Provider->FindEvents(TEXT("sanity_state_changed"));
	ASSERT_EQ(Events.Num(), 1);
	TArray<FString> Keys;
	for (const FAnalyticsEventAttribute& Attribute : Events[0]->Attributes)
	{
		Keys.Add(Attribute.AttrName);
	}
	// Joining the names in recorded order makes an added, lost or moved attribute fail here.
	EXPECT_EQ(FString::Join(Keys, TEXT(",")), TEXT("state_index,{}:world_pos,level,{}:level_pos,level_id"));
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("state_index")), TEXT("3"));
	// No step runs between the spawn and this read, so the character still stands where the event
	// placed it. Both sides round to whole units.
	const FVector Location = Player->GetActorLocation();
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("{}:world_pos")),
		FString::Printf(TEXT("\"float:x\":%.0f,\"float:y\":%.0f,\"float:z\":%.0f"), Location.X, Location.Y, Location.Z));

	// The requests are counts, so the end has to withdraw Door twice, 2 to 0. A single withdrawal
	// would leave 1 and keep the type hidden.
	State->Destroy();
	EXPECT_EQ(Health->DamageModifierPercent, ModifierBefore);
	EXPECT_EQ(Requests(), TEXT("door 0 shop 0 teleport 0"));
}

TEST_F(FSanityStateTest, ARemoteOrUnbegunStateTakesBackOnlyWhatItApplied)
{
	ASSERT_NE(Painter, nullptr);
	// A character spawned without a controller is not locally controlled, and so takes the part of
	// another machine's player.
	APlayerCharacter* Remote = World->SpawnActor<APlayerCharacter>();
	ASSERT_FALSE(Remote->IsLocallyControlled());
	UHealthComponent* RemoteHealth = Remote->GetHealthComponent();
	// This request belongs to no state. It starts Door at 1, so a state that withdrew requests it
	// never made would show up as a lower count.
	Painter->ModifyHiddenTypeRequest(EMinimapObjectType::Door, true);

	ASanityStateTestState* RemoteState = SpawnState(Remote);
	EXPECT_FALSE(RemoteState->bLocalPlayerOwner);
	EXPECT_EQ(RemoteHealth->DamageModifierPercent, 20) << "the remote character's modifier still changes";
	EXPECT_EQ(Requests(), TEXT("door 1 shop 0 teleport 0")) << "no requests for another machine's player";
	EXPECT_TRUE(Provider->FindEvents(TEXT("sanity_state_changed")).IsEmpty());
	RemoteState->Destroy();
	EXPECT_EQ(RemoteHealth->DamageModifierPercent, 0);
	EXPECT_EQ(Requests(), TEXT("door 1 shop 0 teleport 0")) << "another requester's request stays";

	ASanityStateTestState* Unbegun = SpawnState(HostCharacter(), false);
	// Read after the spawn and before the destruction: a state that took back its 20 without
	// having applied it would leave the host 20 lower.
	const int32 HostModifier = HostCharacter()->GetHealthComponent()->DamageModifierPercent;
	Unbegun->Destroy();
	EXPECT_EQ(HostCharacter()->GetHealthComponent()->DamageModifierPercent, HostModifier) << "destroyed before its begin play";
	EXPECT_EQ(Requests(), TEXT("door 1 shop 0 teleport 0"));

	EXPECT_EQ(Painter->ModifyHiddenTypeRequest(EMinimapObjectType::Shop, false), 0) << "never below 0";
	EXPECT_EQ(Painter->ModifyHiddenTypeRequest(static_cast<EMinimapObjectType>(24), true), 24) << "outside the table: ignored";
}

TEST_F(FSanityStateTest, EventCountsAndDirections)
{
	// A plain actor as owner is enough, since this test looks only at the state's own counters and
	// direction.
	ASanityStateTestState* State = SpawnState(World->SpawnActor<AActor>());
	State->NegativeEvents = 2;
	State->PositiveEvents = 5;
	struct FCase
	{
		int32 DirectionCount;
		int32 Compared;
		int32 Counted;
	};
	// The sign picks the counter and the size is the number asked for. -3 takes the 2 negative
	// events, 2 - 3 = -1; 4 takes the 5 positive ones, 5 - 4 = 1; 0 takes both, 2 + 5 = 7.
	const FCase Cases[] = {{-3, -1, 2}, {4, 1, 5}, {0, 7, 7}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(State->CompareEventCount(Case.DirectionCount), Case.Compared) << Case.DirectionCount;
		EXPECT_EQ(State->GetEventCount(Case.DirectionCount), Case.Counted) << Case.DirectionCount;
	}

	TArray<FString> Heard;
	// The state has already begun play, so Heard records only what the direction changes below
	// cause.
	ASanityStateTestState::StaticClass()->SetScriptOverride(TEXT("BP_BeginSanity"), [&Heard](UObject*, void*) { Heard.Add(TEXT("begin")); });
	ASanityStateTestState::StaticClass()->SetScriptOverride(TEXT("BP_EndSanity"), [&Heard](UObject*, void*) { Heard.Add(TEXT("end")); });
	State->SetSanityDirection(true);
	EXPECT_EQ(FString::Join(Heard, TEXT(",")), TEXT("begin")) << "the first direction only begins";
	EXPECT_EQ(State->StateDirection, -1.f);
	// A later change ends the running direction before it begins the new one, which adds
	// "end,begin" to the "begin" already heard. True stands for the negative direction, -1, and
	// false for the positive, 1.
	State->SetSanityDirection(false);
	EXPECT_EQ(FString::Join(Heard, TEXT(",")), TEXT("begin,end,begin"));
	EXPECT_EQ(State->StateDirection, 1.f);
}
