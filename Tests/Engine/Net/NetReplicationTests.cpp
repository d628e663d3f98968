#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/NetDriver.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>

namespace
{
	struct FConditionCase
	{
		const TCHAR* Name;
		bool bOwnedByClient;
		int32 ExpectedOwnerOnly;
		int32 ExpectedSkipOwner;
		int32 ExpectedSimulatedOnly;
	};
}

TEST_F(FNetPairTest, JoinBindsTheClientControllerAndSetsModesAndRoles)
{
	EXPECT_EQ(ServerWorld->GetNetMode(), NM_ListenServer);
	EXPECT_EQ(ClientWorld->GetNetMode(), NM_Client);

	APlayerController* ServerPC = ServerSidePC();
	EXPECT_EQ(ServerPC->GetNetConnection(), ServerSide());
	EXPECT_EQ(ServerPC->GetLocalRole(), ROLE_Authority);
	EXPECT_EQ(ServerPC->GetRemoteRole(), ROLE_AutonomousProxy);
	EXPECT_FALSE(ServerPC->IsLocalController());

	APlayerController* ClientPC = ClientSide()->PlayerController;
	EXPECT_EQ(ClientCopy<APlayerController>(ServerPC), ClientPC);
	EXPECT_EQ(ClientPC->GetLocalRole(), ROLE_AutonomousProxy);
	EXPECT_EQ(ClientPC->GetRemoteRole(), ROLE_Authority);
	EXPECT_EQ(ClientPC->GetNetConnection(), ClientSide());
	EXPECT_TRUE(ClientPC->Player->IsA<ULocalPlayer>());
	EXPECT_TRUE(ClientPC->IsLocalController());
}

TEST_F(FNetPairTest, ActorArrivesWithItsStateBeforeBeginPlay)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->Health = 42;
	Server->Stats->Level = 7;
	Server->Title = TEXT("gate");
	Server->SetActorLocation(FVector(10.f, 20.f, 30.f));

	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->HealthAtBeginPlay, 42);
	EXPECT_EQ(Client->StatsLevelAtBeginPlay, 7);
	EXPECT_TRUE(Client->HasActorBegunPlay());
	EXPECT_EQ(Client->Title, TEXT("gate"));
	EXPECT_EQ(Client->GetLocalRole(), ROLE_SimulatedProxy);
	EXPECT_EQ(Client->GetRemoteRole(), ROLE_Authority);
	EXPECT_FALSE(Client->HasAuthority());
	// The initial state's notifies ran before BeginPlay saw the values.
	ASSERT_EQ(Client->HealthNotifies.Num(), 1);
	EXPECT_EQ(Client->HealthNotifies[0].OldHealth, 100);
	EXPECT_EQ(Client->HealthNotifies[0].NewHealth, 42);
}

TEST_F(FNetPairTest, RepNotifyRunsOnlyOnTheClientOnlyOnChangeWithTheOldValue)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_TRUE(Client->HealthNotifies.IsEmpty());

	Server->Health = 80;
	Server->Armor = 5;
	Step(3);
	EXPECT_TRUE(Server->HealthNotifies.IsEmpty());
	ASSERT_EQ(Client->HealthNotifies.Num(), 1);
	EXPECT_EQ(Client->HealthNotifies[0].OldHealth, 100);
	EXPECT_EQ(Client->HealthNotifies[0].NewHealth, 80);
	// Every property of the update is in place before its notifies run.
	EXPECT_EQ(Client->HealthNotifies[0].ArmorSeen, 5);

	// A value the client already holds is no change.
	Client->Health = 60;
	Server->Health = 60;
	Step(3);
	EXPECT_EQ(Client->HealthNotifies.Num(), 1);

	// Values held only between two sends never reach the client.
	Server->Health = 61;
	Server->Health = 60;
	Step(3);
	EXPECT_EQ(Client->HealthNotifies.Num(), 1);
}

TEST_F(FNetPairTest, AlwaysNotifyRunsForEveryReceivedValue)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->Pulse = 3;
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->PulseNotifies, 1);

	// The client's own value equals the one the server sends next: still notified.
	Client->Pulse = 4;
	Server->Pulse = 4;
	Step(3);
	EXPECT_EQ(Client->PulseNotifies, 2);
	// Nothing sent, nothing notified.
	Step(3);
	EXPECT_EQ(Client->PulseNotifies, 2);
}

TEST_F(FNetPairTest, ConditionsSelectWhatEachConnectionReceives)
{
	const FConditionCase Cases[] = {
		{TEXT("owned by the client"), true, 11, 0, 0},
		{TEXT("owned by nobody"), false, 0, 22, 33},
	};
	for (const FConditionCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ANetTestActor* Server = SpawnOnServer<ANetTestActor>(Case.bOwnedByClient ? ServerSidePC() : nullptr);
		if (Case.bOwnedByClient)
		{
			Server->SetAutonomousProxy(true);
		}
		Server->OwnerOnlyValue = 11;
		Server->SkipOwnerValue = 22;
		Server->SimulatedOnlyValue = 33;
		Server->InitialOnlyValue = 44;
		ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
		ASSERT_NE(Client, nullptr);
		EXPECT_EQ(Client->OwnerOnlyValue, Case.ExpectedOwnerOnly);
		EXPECT_EQ(Client->SkipOwnerValue, Case.ExpectedSkipOwner);
		EXPECT_EQ(Client->SimulatedOnlyValue, Case.ExpectedSimulatedOnly);
		EXPECT_EQ(Client->InitialOnlyValue, 44);
		EXPECT_EQ(Client->GetLocalRole(), Case.bOwnedByClient ? ROLE_AutonomousProxy : ROLE_SimulatedProxy);

		// After the open, initial-only values stay where they were.
		Server->InitialOnlyValue = 45;
		Server->OwnerOnlyValue = 12;
		Step(3);
		EXPECT_EQ(Client->InitialOnlyValue, 44);
		EXPECT_EQ(Client->OwnerOnlyValue, Case.bOwnedByClient ? 12 : 0);
	}
}

TEST_F(FNetPairTest, ArraysStructsAndEnumsTravelWhole)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Server->Numbers = {3, 1, 4, 1, 5};
	Server->Record.Count = 9;
	Server->Record.Label = TEXT("nine");
	Server->Record.LocalOnly = 99;
	Server->Records.SetNum(2);
	Server->Records[1].Label = TEXT("second");
	Server->Mode = ENetTestMode::Done;
	Server->Spot = FVector(1.5f, -2.f, 8.f);
	Step(3);
	EXPECT_EQ(Client->Numbers, (TArray<int32>{3, 1, 4, 1, 5}));
	EXPECT_EQ(Client->Record.Count, 9);
	EXPECT_EQ(Client->Record.Label, TEXT("nine"));
	EXPECT_EQ(Client->Record.LocalOnly, 0);
	ASSERT_EQ(Client->Records.Num(), 2);
	EXPECT_EQ(Client->Records[1].Label, TEXT("second"));
	EXPECT_EQ(Client->Mode, ENetTestMode::Done);
	EXPECT_EQ(Client->Spot, FVector(1.5f, -2.f, 8.f));

	Server->Numbers.Reset();
	Step(3);
	EXPECT_TRUE(Client->Numbers.IsEmpty());
}

// Unchanged values are found without serializing them by comparing their bytes; a change that
// leaves those bytes alone (contents of an array or string edited in place) must still travel,
// and so must a value that goes back to one sent before.
TEST_F(FNetPairTest, ChangesInPlaceAndValuesGoingBackTravel)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->Numbers = {1, 2};
	Server->Title = TEXT("abc");
	Server->Record.Label = TEXT("abc");
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	Step(3);

	for (int32 Round = 1; Round <= 3; ++Round)
	{
		Server->Numbers[0] = 10 * Round;
		Server->Title[0] = static_cast<TCHAR>(TEXT('A') + Round);
		Server->Record.Label[1] = static_cast<TCHAR>(TEXT('A') + Round);
		Server->Spot.X = Round % 2 == 1 ? 2.5f : 0.f;
		Server->Health = Round % 2 == 1 ? 5 : 100;
		Step(3);
		EXPECT_EQ(Client->Numbers, (TArray<int32>{10 * Round, 2})) << Round;
		EXPECT_EQ(Client->Title, Server->Title) << Round;
		EXPECT_EQ(Client->Record.Label, Server->Record.Label) << Round;
		EXPECT_EQ(Client->Spot, Server->Spot) << Round;
		EXPECT_EQ(Client->Health, Server->Health) << Round;
	}
}

TEST_F(FNetPairTest, ComponentsReplicateAndFollowTheirActor)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Server->Stats->Level = 3;
	Step(3);
	EXPECT_EQ(Client->Stats->Level, 3);
	EXPECT_EQ(Client->Stats->SeenLevels, (TArray<int32>{3}));

	UNetTestComponent* Added = NewObject<UNetTestComponent>(Server, FName(TEXT("Extra")));
	Added->RegisterComponent();
	Added->Level = 5;
	Step(6);
	UNetTestComponent* ClientAdded = FindObject<UNetTestComponent>(Client, TEXT("Extra"));
	ASSERT_NE(ClientAdded, nullptr);
	EXPECT_EQ(ClientAdded->Level, 5);

	Added->DestroyComponent();
	Step(6);
	EXPECT_FALSE(IsValid(ClientAdded) && ClientAdded->IsRegistered());
}

// Switching a component's replication off closes it on the client, which destroys its copy; one
// made not replicating reaches the client once switched on. The server keeps which of an actor's
// components replicate between frames: each switch must reach that list.
TEST_F(FNetPairTest, SwitchingAComponentsReplicationClosesOrOpensItOnTheClient)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	UNetTestComponent* ClientStats = Client->Stats;
	ASSERT_NE(ClientStats, nullptr);

	Server->Stats->SetIsReplicated(false);
	Step(6);
	EXPECT_FALSE(IsValid(ClientStats) && ClientStats->IsRegistered());

	UNetTestComponent* Late = NewObject<UNetTestComponent>(Server, FName(TEXT("Late")));
	Late->SetIsReplicated(false);
	Late->RegisterComponent();
	Late->Level = 6;
	Step(6);
	EXPECT_EQ(FindObject<UNetTestComponent>(Client, TEXT("Late")), nullptr);

	Late->SetIsReplicated(true);
	Step(6);
	UNetTestComponent* ClientLate = FindObject<UNetTestComponent>(Client, TEXT("Late"));
	ASSERT_NE(ClientLate, nullptr);
	EXPECT_EQ(ClientLate->Level, 6);
}

TEST_F(FNetPairTest, AComponentsActivationReachesTheClientAndSwitchesItsTick)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->Stats->PrimaryComponentTick.bCanEverTick = true;
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	Client->Stats->PrimaryComponentTick.bCanEverTick = true;
	ASSERT_FALSE(Client->Stats->IsComponentTickEnabled());

	Server->Stats->Activate();
	Step(3);
	EXPECT_TRUE(Client->Stats->IsActive());
	EXPECT_TRUE(Client->Stats->IsComponentTickEnabled());
	Server->Stats->Deactivate();
	Step(3);
	EXPECT_FALSE(Client->Stats->IsActive());
	EXPECT_FALSE(Client->Stats->IsComponentTickEnabled());
}

TEST_F(FNetPairTest, ArraysOfComponentsMadeAtRunTimeResolveOnTheClient)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	// Made and listed in one frame: the list travels with the components' opens.
	UNetTestComponent* Barrel = NewObject<UNetTestComponent>(Server);
	Barrel->RegisterComponent();
	UNetTestComponent* Spread = NewObject<UNetTestComponent>(Server);
	Spread->RegisterComponent();
	Spread->Level = 4;
	Server->Parts = {Server->Stats, Barrel, Spread};
	Step(6);
	ASSERT_EQ(Client->Parts.Num(), 3);
	EXPECT_EQ(Client->Parts[0], Client->Stats);
	ASSERT_NE(Client->Parts[1], nullptr);
	ASSERT_NE(Client->Parts[2], nullptr);
	EXPECT_NE(Client->Parts[1], Client->Parts[2]);
	EXPECT_EQ(Client->Parts[1]->GetOwner(), Client);
	EXPECT_EQ(Client->Parts[1]->GetFName(), Barrel->GetFName());
	EXPECT_EQ(Client->Parts[2]->Level, 4);
	EXPECT_TRUE(Client->Parts[2]->IsRegistered());
	EXPECT_TRUE(Client->Parts[2]->HasBegunPlay());
	EXPECT_GE(Client->PartsNotifies, 1);

	// A swap: the old one goes, a new one takes its place in the list.
	UNetTestComponent* ClientOldBarrel = Client->Parts[1];
	UNetTestComponent* NewBarrel = NewObject<UNetTestComponent>(Server);
	NewBarrel->RegisterComponent();
	Server->Parts[1] = NewBarrel;
	Barrel->DestroyComponent();
	Step(6);
	ASSERT_EQ(Client->Parts.Num(), 3);
	ASSERT_NE(Client->Parts[1], nullptr);
	EXPECT_EQ(Client->Parts[1]->GetFName(), NewBarrel->GetFName());
	EXPECT_NE(Client->Parts[1], ClientOldBarrel);
	EXPECT_FALSE(IsValid(ClientOldBarrel) && ClientOldBarrel->IsRegistered());
}

// A component's objects bind on the client by the server's name inside the component: one made
// with the component to the client's own; one made at run time to the client's object of that
// name and class, or to a new one when the client's object of that name is of another class.
TEST_F(FNetPairTest, ObjectsInsideAComponentBindWhateverTheClientHasUnderTheirNames)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	UNetTestPayload* Alike = NewObject<UNetTestPayload>(Server->Stats);
	Alike->Value = 5;
	UNetTestPayload* Crossed = NewObject<UNetTestPayload>(Server->Stats);
	Crossed->Value = 6;
	Server->Stats->Fixed->Value = 3;
	Server->Stats->Payloads = {Server->Stats->Fixed, Alike, Crossed};
	// Names another process's counter could give the client's own objects.
	UNetTestPayload* ClientsAlike = NewObject<UNetTestPayload>(Client->Stats, UNetTestPayload::StaticClass(), Alike->GetFName());
	UObject* ClientsCrossed = NewObject<UObject>(Client->Stats, UObject::StaticClass(), Crossed->GetFName());
	ASSERT_NE(ClientsAlike, nullptr);
	ASSERT_NE(ClientsCrossed, nullptr);
	Step(6);

	ASSERT_EQ(Client->Stats->Payloads.Num(), 3);
	EXPECT_EQ(Client->Stats->Payloads[0], Client->Stats->Fixed);
	EXPECT_EQ(Client->Stats->Fixed->Value, 3);
	EXPECT_EQ(Client->Stats->Payloads[1], ClientsAlike);
	EXPECT_EQ(ClientsAlike->Value, 5);
	UNetTestPayload* NewCrossed = Client->Stats->Payloads[2];
	ASSERT_NE(NewCrossed, nullptr);
	EXPECT_EQ(NewCrossed->GetFName(), Crossed->GetFName());
	EXPECT_EQ(NewCrossed->Value, 6);
	ASSERT_TRUE(IsValid(ClientsCrossed));
	EXPECT_NE(ClientsCrossed->GetFName(), Crossed->GetFName());
	EXPECT_EQ(ClientsCrossed->GetOuter(), Client->Stats);

	// Bound for good: later changes reach the same objects.
	Server->Stats->Fixed->Value = 4;
	Alike->Value = 8;
	Crossed->Value = 9;
	Step(6);
	EXPECT_EQ(Client->Stats->Fixed->Value, 4);
	EXPECT_EQ(ClientsAlike->Value, 8);
	EXPECT_EQ(Client->Stats->Payloads[2], NewCrossed);
	EXPECT_EQ(NewCrossed->Value, 9);
}

// An object a component lists twice travels once, and goes on following the server's changes.
TEST_F(FNetPairTest, AnObjectListedTwiceAsASubobjectOpensOnceAndFollowsItsChanges)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	UNetTestPayload* Twice = NewObject<UNetTestPayload>(Server->Stats);
	Twice->Value = 5;
	Server->Stats->Payloads = {Twice, Server->Stats->Fixed, Twice};
	Step(6);
	ASSERT_EQ(Client->Stats->Payloads.Num(), 3);
	UNetTestPayload* ClientTwice = Client->Stats->Payloads[0];
	ASSERT_NE(ClientTwice, nullptr);
	EXPECT_EQ(Client->Stats->Payloads[2], ClientTwice);
	EXPECT_EQ(ClientTwice->Value, 5);
	TArray<UObject*> Inside;
	GetObjectsWithOuter(Client->Stats, Inside, false);
	EXPECT_EQ(Inside.FilterByPredicate([&](const UObject* Object) { return Object->GetFName() == Twice->GetFName(); }).Num(), 1);

	for (int32 Value = 6; Value <= 8; ++Value)
	{
		Twice->Value = Value;
		Step(3);
		EXPECT_EQ(ClientTwice->Value, Value);
	}
}

TEST_F(FNetPairTest, ReferencesToNetworkActorsResolveWhenTheyArrive)
{
	ANetTestActor* First = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Second = SpawnOnServer<ANetTestActor>();
	// Each refers to the other, so one of them arrives before its partner exists on the client.
	First->Partner = Second;
	Second->Partner = First;
	ANetTestActor* ClientFirst = ReplicateToClient<ANetTestActor>(First);
	ANetTestActor* ClientSecond = ReplicateToClient<ANetTestActor>(Second);
	ASSERT_NE(ClientFirst, nullptr);
	ASSERT_NE(ClientSecond, nullptr);
	EXPECT_EQ(ClientFirst->Partner, ClientSecond);
	EXPECT_EQ(ClientSecond->Partner, ClientFirst);
	EXPECT_GE(ClientFirst->PartnerNotifies, 1);

	First->Partner = nullptr;
	Step(3);
	EXPECT_EQ(ClientFirst->Partner, nullptr);
}

// An unchanged reference is found by its target's identity, not by serializing it: a target that
// travels as null until it starts replicating and gets its id must still reach the client, and so
// must a target destroyed while the reference keeps pointing at it. The same for a reference on
// its own and one inside a struct with numbers, whose key is kept by another path.
TEST_F(FNetPairTest, AnUnchangedReferenceFollowsItsTargetsId)
{
	using FTarget = ANetTestActor*& (*)(ANetTestActor&);
	const struct
	{
		const TCHAR* Name;
		FTarget Target;
	} Cases[] = {
		{TEXT("alone"), [](ANetTestActor& Actor) -> ANetTestActor*& { return Actor.Partner; }},
		{TEXT("in a struct"), [](ANetTestActor& Actor) -> ANetTestActor*& { return Actor.Link.Target; }},
	};
	for (const auto& Case : Cases)
	{
		ANetTestActor* First = SpawnOnServer<ANetTestActor>();
		ANetTestActor* Second = SpawnOnServer<ANetTestActor>();
		Second->SetReplicates(false);
		Case.Target(*First) = Second;
		First->Link.Strength = 2;
		ANetTestActor* ClientFirst = ReplicateToClient<ANetTestActor>(First);
		ASSERT_NE(ClientFirst, nullptr) << Case.Name;
		Step(3);
		EXPECT_EQ(Case.Target(*ClientFirst), nullptr) << Case.Name;
		EXPECT_EQ(ClientFirst->Link.Strength, 2) << Case.Name;

		Second->SetReplicates(true);
		ANetTestActor* ClientSecond = ReplicateToClient<ANetTestActor>(Second);
		ASSERT_NE(ClientSecond, nullptr) << Case.Name;
		EXPECT_EQ(Case.Target(*ClientFirst), ClientSecond) << Case.Name;

		Second->Destroy();
		Step(3);
		EXPECT_EQ(Case.Target(*First), Second) << Case.Name;
		EXPECT_FALSE(IsValid(Case.Target(*ClientFirst))) << Case.Name;

		First->Link.Strength = 3;
		Step(3);
		EXPECT_EQ(ClientFirst->Link.Strength, 3) << Case.Name;
	}
}

TEST_F(FNetPairTest, DestroyingTheServerActorRemovesTheClientCopy)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	TWeakObjectPtr<ANetTestActor> WeakClient = Client;
	const int32 ChannelsBefore = ServerSide()->NumChannels();

	Server->Destroy();
	Step(3);
	EXPECT_FALSE(WeakClient.IsValid());
	EXPECT_EQ(ServerSide()->NumChannels(), ChannelsBefore - 1);
	EXPECT_EQ(ClientSide()->NumChannels(), ChannelsBefore - 1);
}

TEST_F(FNetPairTest, AClientThatLosesTheServerKeepsOnlyItsPlayersControllerOfTheActorsItWasSent)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	const uint32 NetId = Link->GetServerDriver()->GetGuidCache().FindRef(Server).NetId;
	const uint32 ControllerNetId = Link->GetServerDriver()->GetGuidCache().FindRef(ServerSidePC()).NetId;
	const TArray<TWeakObjectPtr<AActor>> Copies = {Client, ClientGameState()};
	const TWeakObjectPtr<APlayerController> Controller = ClientPC();
	AActor* ClientOwn = ClientWorld->SpawnActor<ANetTestActor>();

	ServerSide()->Close();
	Step(2);
	ASSERT_TRUE(ClientSide()->IsClosed());
	for (const TWeakObjectPtr<AActor>& Copy : Copies)
	{
		EXPECT_FALSE(Copy.IsValid());
	}
	EXPECT_EQ(Link->GetClientDriver()->GetGuidCache().FindActor(NetId), nullptr);
	EXPECT_TRUE(IsValid(ClientOwn)) << "the client's own actors stay";
	// The player reads and answers the screens that say why the game ended through it, until the
	// client leaves the map.
	ASSERT_TRUE(Controller.IsValid());
	EXPECT_EQ(Link->GetClientDriver()->GetGuidCache().FindActor(ControllerNetId), nullptr) << "no longer the server's";
	CollectGarbage(RF_NoFlags);
	for (AActor* Actor : ClientWorld->PersistentLevel->Actors)
	{
		EXPECT_TRUE(Actor == nullptr || Actor == Controller.Get() || Actor->GetLocalRole() == ROLE_Authority) << *Actor->GetName() << " outlived the session";
	}
}

TEST_F(FNetPairTest, UpdatesFollowTheFrequencyUnlessForced)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->NetUpdateFrequency = 1.f;
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	// Arriving marks a send; the next one is due a second later.
	Server->Health = 7;
	ASSERT_TRUE(StepUntil([&] { return Client->Health == 7; }, 90));
	Server->Health = 8;
	Step(30);
	EXPECT_EQ(Client->Health, 7);
	Step(40);
	EXPECT_EQ(Client->Health, 8);

	Server->Health = 9;
	Server->ForceNetUpdate();
	Step(3);
	EXPECT_EQ(Client->Health, 9);
}

// The server keeps, from frame to frame, which entry of its actor list each place of its
// collection found. An actor gone moves the entries after it: an actor collected in the same place
// as before must not keep its old entry, now another actor's, whose update period it would follow.
TEST_F(FNetPairTest, EachActorKeepsItsOwnUpdatePeriodWhenAnActorListedBeforeItGoes)
{
	// In the level in this order; listed by the server in the order they first replicate: Gone,
	// Fast, Slow.
	ANetTestActor* Fast = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Gone = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Slow = SpawnOnServer<ANetTestActor>();
	Fast->SetReplicates(false);
	Slow->SetReplicates(false);
	Slow->NetUpdateFrequency = 1.f;
	ASSERT_NE(ReplicateToClient<ANetTestActor>(Gone), nullptr);
	Fast->SetReplicates(true);
	ANetTestActor* ClientFast = ReplicateToClient<ANetTestActor>(Fast);
	Slow->SetReplicates(true);
	ANetTestActor* ClientSlow = ReplicateToClient<ANetTestActor>(Slow);
	ASSERT_NE(ClientFast, nullptr);
	ASSERT_NE(ClientSlow, nullptr);

	Gone->Destroy();
	Step(3);
	for (int32 Health : {7, 8})
	{
		Fast->Health = Health;
		Step(3);
		EXPECT_EQ(ClientFast->Health, Health);
	}
	Slow->Health = 9;
	AdvanceTime(1.5f);
	EXPECT_EQ(ClientSlow->Health, 9);
}

TEST_F(FNetPairTest, LostUpdatesAreSentAgain)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Link->DropFilter = [](FInProcessNetLink::EDirection Direction, const TArray<uint8>&) { return Direction == FInProcessNetLink::EDirection::ToClient; };
	Server->Health = 33;
	Step(5);
	EXPECT_EQ(Client->Health, 100);
	Link->DropFilter = nullptr;
	Step(30);
	EXPECT_EQ(Client->Health, 33);
	EXPECT_EQ(Client->HealthNotifies.Num(), 1);
}

// A plain forced update sends what changed since the last send, so a change whose packet was
// lost stays missing until the loss is known; a full one sends everything, and the client has
// the server's whole state from that one send. A value the client already holds changes
// nothing there (no second notify).
TEST_F(FNetPairTest, AFullUpdateCarriesTheWholeStateBeforeALossIsKnown)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	Server->Armor = 5;
	ASSERT_TRUE(StepUntil([&] { return Client->Armor == 5; }, 30));

	Link->DropFilter = [](FInProcessNetLink::EDirection Direction, const TArray<uint8>&) { return Direction == FInProcessNetLink::EDirection::ToClient; };
	Server->Health = 33;
	Step(1);
	Link->DropFilter = nullptr;
	Server->ForceNetUpdate();
	Step(1);
	EXPECT_EQ(Client->Health, 100);

	Server->GetNetDriver()->ForceFullNetUpdate(Server);
	Step(1);
	EXPECT_EQ(Client->Health, 33);
	EXPECT_EQ(Client->HealthNotifies.Num(), 1);
	EXPECT_EQ(Client->Armor, 5);
}

// Game code asks a player state for its pawn on every machine (which room a player stands in,
// whom a camera follows): a client links each player state to the pawn it was sent with it, and
// unlinks it when the pawn changes hands or goes.
TEST_F(FNetPairTest, AClientLinksEachPlayerStateToItsPawn)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APawn* ServerFirst = ServerWorld->SpawnActor<APawn>(APawn::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
	APawn* ServerHostPawn = ServerWorld->SpawnActor<APawn>(APawn::StaticClass(), FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	ServerSidePC()->Possess(ServerFirst);
	HostPC()->Possess(ServerHostPawn);
	APawn* ClientFirst = ReplicateToClient<APawn>(ServerFirst);
	APawn* ClientHostPawn = ReplicateToClient<APawn>(ServerHostPawn);
	ASSERT_NE(ClientFirst, nullptr);
	ASSERT_NE(ClientHostPawn, nullptr);
	APlayerState* OwnState = ClientPC()->PlayerState;
	APlayerState* HostState = ReplicateToClient<APlayerState>(HostPC()->PlayerState);
	ASSERT_NE(OwnState, nullptr);
	ASSERT_NE(HostState, nullptr);
	ASSERT_TRUE(StepUntil([&] { return OwnState->GetPawn() == ClientFirst; }));
	EXPECT_EQ(HostState->GetPawn(), ClientHostPawn) << "a player the client does not control";

	APawn* ServerSecond = ServerWorld->SpawnActor<APawn>(APawn::StaticClass(), FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator, Params);
	ServerSidePC()->Possess(ServerSecond);
	APawn* ClientSecond = ReplicateToClient<APawn>(ServerSecond);
	ASSERT_NE(ClientSecond, nullptr);
	ASSERT_TRUE(StepUntil([&] { return OwnState->GetPawn() == ClientSecond; }));
	Step(2);
	EXPECT_EQ(OwnState->GetPawn(), ClientSecond) << "the pawn it left may not take its player state back";

	ServerSecond->Destroy();
	ASSERT_TRUE(StepUntil([&] { return OwnState->GetPawn() == nullptr; }));
	EXPECT_EQ(HostState->GetPawn(), ClientHostPawn);
}

// What one packet carried is applied whole before the driver says the packet was handled: two
// actors changed in one frame are seen changed together, never one without the other.
TEST_F(FNetPairTest, APacketIsHandledWholeBeforeItsHandledEventAndThatEventComesForEachPacket)
{
	ANetTestActor* ServerFirst = SpawnOnServer<ANetTestActor>();
	ANetTestActor* ServerSecond = SpawnOnServer<ANetTestActor>();
	ANetTestActor* ClientFirst = ReplicateToClient<ANetTestActor>(ServerFirst);
	ANetTestActor* ClientSecond = ReplicateToClient<ANetTestActor>(ServerSecond);
	ASSERT_NE(ClientFirst, nullptr);
	ASSERT_NE(ClientSecond, nullptr);
	TArray<TPair<int32, int32>> Seen;
	UNetDriver* ClientDriver = ClientWorld->GetNetDriver();
	const FDelegateHandle Handle = ClientDriver->OnPacketHandled.AddLambda([&] { Seen.Emplace(ClientFirst->Health, ClientSecond->Armor); });

	ServerFirst->Health = 80;
	ServerSecond->Armor = 7;
	ServerFirst->ForceNetUpdate();
	ServerSecond->ForceNetUpdate();
	Step(3);
	ClientDriver->OnPacketHandled.Remove(Handle);
	ASSERT_FALSE(Seen.IsEmpty()) << "the client handled packets";
	EXPECT_TRUE(Seen.Contains(TPair<int32, int32>(80, 7)));
	EXPECT_FALSE(Seen.Contains(TPair<int32, int32>(80, 0)) || Seen.Contains(TPair<int32, int32>(100, 7))) << "one change seen without the other";
}

// The movement gathered for a send holds the root's rotation at every turn, a signed zero's
// included, and again when the root turns back to a turn it had before.
TEST_F(FNetPairTest, GatheredMovementFollowsEveryTurnOfTheRoot)
{
	AActor* Actor = ServerWorld->SpawnActor<AActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
	Actor->SetRootComponent(Root);
	Root->RegisterComponent();
	const FQuat Turns[] = {
		FQuat::Identity,
		FQuat(FRotator(10.f, 45.f, -5.f)),
		FQuat(FRotator(10.f, 45.f, -5.f)),
		FQuat(-0.f, 0.f, 0.f, 1.f),
		FQuat::Identity,
		FQuat(FRotator(0.f, 170.f, 0.f)),
		FQuat(FRotator(10.f, 45.f, -5.f)),
	};
	int32 Index = 0;
	for (const FQuat& Turn : Turns)
	{
		SCOPED_TRACE(Index++);
		Root->SetWorldRotation(Turn);
		Actor->GatherCurrentMovement();
		const FRotator Expected = Root->GetComponentTransform().GetRotation().Rotator();
		const FRotator Gathered = Actor->GetReplicatedMovement().Rotation;
		EXPECT_EQ(std::memcmp(&Gathered, &Expected, sizeof(FRotator)), 0);
	}
}
