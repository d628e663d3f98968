// The relay's calls from the host to its client, on a real pair: the minimap state a remote
// player's machine keeps until its painter can take it, and the flags each machine sets in its
// own save only.
#include "HostileClientTest.h"

#include "RelayTestGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Damage/DamageTestTypes.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "Logging/CapturedLog.h"
#include "UObject/UnrealType.h"

#include <limits>

namespace
{
	// Runs a host and a client in one process and checks what the relay's calls leave behind on
	// each. The fixture reaches the same relay on both machines: tests send from the host's copy,
	// step the pair and read the client's. Icons and rooms that arrive while the client has no
	// painter wait in pending lists, which a running biome hands over and a shutdown empties.
	// Later tests cover save flags per machine, aim directions, pickups spawned for a client, and
	// money and keys.
	class FRelayPeerTest : public FHostileClientTest
	{
	protected:
		AServerRelay* RelayOnClient() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		AServerRelay* RelayOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC())->ServerRelay; }

		// Takes the client's painter away (a machine whose map is not made yet) and gives it back.
		void SetClientPainter(AMinimapPainter* Painter)
		{
			// Writes the property by reflection, by its name, so renaming the member breaks this
			// lookup. The painter actor itself is not destroyed: a test must keep the pointer it
			// took beforehand in order to put it back.
			ACorvainGameState* State = ClientGameState<ACorvainGameState>();
			FObjectProperty* Property = FindFProperty<FObjectProperty>(ACorvainGameState::StaticClass(), TEXT("MinimapPainter"));
			Property->SetObjectPropertyValue_InContainer(State, Painter);
		}

		// Returns a count and not a flag, so that an icon spawned twice for one GUID is caught.
		int32 ClientIconsWith(const FGuid& Guid) const
		{
			int32 Count = 0;
			for (TActorIterator<AMinimapIcon> It(ClientWorld); It; ++It)
			{
				Count += It->DetachedIconGuid == Guid ? 1 : 0;
			}
			return Count;
		}

		static FDetachedMinimapIconSettings MakeIcon(const FGuid& Guid, bool bValid = true)
		{
			FDetachedMinimapIconSettings Icon;
			Icon.DetachedIconGuid = Guid;
			Icon.Transform = FTransform(FVector(100.f, 200.f, 0.f));
			Icon.ObjectType = EMinimapObjectType::ChestUnopened;
			Icon.bVisible = true;
			Icon.bValid = bValid;
			return Icon;
		}
	};
}

TEST_F(FRelayPeerTest, IconsThatArriveBeforeThePainterSpawnOnceWhenTheBiomeRuns)
{
	AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(ClientWorld);
	ASSERT_NE(Painter, nullptr);
	SetClientPainter(nullptr);
	const FGuid Chest = FGuid::NewGuid();
	const FGuid Invalid = FGuid::NewGuid();
	// The good entry is at index 0 and the invalid one at index 1. The pending list must then be
	// {0}: it holds indices into the array, and an invalid entry is not queued at all.
	RelayOnHost()->DetachedMinimapIcons = {MakeIcon(Chest), MakeIcon(Invalid, false)};
	ASSERT_TRUE(StepUntil([&] { return RelayOnClient()->DetachedMinimapIcons.Num() == 2; }));
	EXPECT_EQ(ClientIconsWith(Chest), 0) << "no painter yet";
	EXPECT_EQ(RelayOnClient()->PendingDetachedIconIndices, TArray<int32>{0});

	SetClientPainter(Painter);
	// Called directly on the client's relay, so the change of state is the one thing that can
	// release the waiting icon.
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	EXPECT_EQ(ClientIconsWith(Chest), 1);
	EXPECT_EQ(ClientIconsWith(Invalid), 0) << "an entry that is not valid";
	EXPECT_TRUE(RelayOnClient()->PendingDetachedIconIndices.IsEmpty());

	// The same GUID again (a second entry, then an entry that was valid before) spawns nothing.
	RelayOnHost()->DetachedMinimapIcons = {MakeIcon(Chest), MakeIcon(Invalid, false), MakeIcon(Chest)};
	// The repeated GUID comes in as a new entry at index 2, so remembering handled indices would
	// not be enough: the icon already spawned has to be recognised by its GUID.
	ASSERT_TRUE(StepUntil([&] { return RelayOnClient()->DetachedMinimapIcons.Num() == 3; }));
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	EXPECT_EQ(ClientIconsWith(Chest), 1);
	EXPECT_EQ(RelayOnHost()->DetachedMinimapIcons.Num(), 3) << "the host's own copy stays";
	EXPECT_TRUE(IsValid(Painter));
	EXPECT_EQ(Painter->GetPendingRevealedRooms().Num(), 0);
}

TEST_F(FRelayPeerTest, ShownRoomsWaitForThePainterUntilTheBiomeRunsAndAShutdownDropsThem)
{
	AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(ClientWorld);
	ASSERT_NE(Painter, nullptr);
	const TArray<int32> Rooms = {3, 1, 4};

	RelayOnHost()->ClientShowMapRooms(Rooms);
	Step(3);
	// The painter's list keeps 3, 1, 4 in the order sent, and the checks below use it as the old
	// value.
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), Rooms) << "a painter takes them at once";

	SetClientPainter(nullptr);
	RelayOnHost()->ClientShowMapRooms({7});
	Step(3);
	EXPECT_EQ(RelayOnClient()->PendingMapRooms, TArray<int32>{7});
	SetClientPainter(Painter);
	// Three changes of state in turn: running without a biome and booting with one must both leave
	// room 7 waiting; running with a biome hands it over.
	RelayOnClient()->BiomeStateChanged(EBiome::NoBiome, EBiomeState::Running);
	EXPECT_EQ(RelayOnClient()->PendingMapRooms, TArray<int32>{7}) << "no biome: ignored";
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Booting);
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), Rooms);
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	// The new rooms replace the painter's list and are not added to it: {7}, not {3, 1, 4, 7}.
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), TArray<int32>{7});
	EXPECT_TRUE(RelayOnClient()->PendingMapRooms.IsEmpty());

	SetClientPainter(nullptr);
	RelayOnHost()->ClientShowMapRooms({9});
	RelayOnHost()->DetachedMinimapIcons = {MakeIcon(FGuid::NewGuid())};
	ASSERT_TRUE(StepUntil([&] { return RelayOnClient()->DetachedMinimapIcons.Num() == 1; }));
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Shutdown);
	// The painter returns only after the shutdown, so nothing could have been handed over before
	// the lists were emptied. The {7} checked below is left from the earlier biome.
	SetClientPainter(Painter);
	RelayOnClient()->BiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), TArray<int32>{7}) << "the shut-down biome's rooms are gone";
	EXPECT_TRUE(RelayOnClient()->DetachedMinimapIcons.IsEmpty());
	EXPECT_TRUE(RelayOnClient()->PendingDetachedIconIndices.IsEmpty());
}

// Records of a type outside the table, with a zero GUID or a transform that is not finite are
// refused; the good one among them is shown.
TEST_F(FRelayPeerTest, DetachedIconsOfATypeOutsideTheTableAreRefusedWithOneLineASecond)
{
	FCapturedLog Log(TEXT("LogServerRelay"));
	const FGuid Chest = FGuid::NewGuid();
	TArray<FGuid> Refused;
	TArray<FDetachedMinimapIconSettings> Received;
	// Starts from a good record and spoils one field, so a refusal has a single cause. The GUID is
	// noted so that the test can look for its icon later.
	const auto Bad = [&](TFunction<void(FDetachedMinimapIconSettings&)> Spoil) {
		const FGuid Guid = FGuid::NewGuid();
		FDetachedMinimapIconSettings Record = MakeIcon(Guid);
		Spoil(Record);
		Refused.Add(Guid);
		Received.Add(Record);
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();
	Bad([](FDetachedMinimapIconSettings& R) { R.ObjectType = static_cast<EMinimapObjectType>(24); });
	Bad([](FDetachedMinimapIconSettings& R) { R.ObjectType = static_cast<EMinimapObjectType>(200); });
	// One number that is not finite in each part of the transform: translation, scale and
	// rotation. A check of the translation alone would let the other two through.
	Bad([&](FDetachedMinimapIconSettings& R) { R.Transform.SetTranslation(FVector(NaN, 0.f, 0.f)); });
	Bad([&](FDetachedMinimapIconSettings& R) { R.Transform.SetScale3D(FVector(1.f, Infinity, 1.f)); });
	Bad([&](FDetachedMinimapIconSettings& R) { R.Transform.SetRotation(FQuat(0.f, 0.f, NaN, 1.f)); });
	// Not added to Refused, since an empty GUID cannot single out one icon; the count of icons
	// with a valid GUID covers this record.
	FDetachedMinimapIconSettings NoGuid = MakeIcon(FGuid());
	Received.Add(NoGuid);
	// Placed at index 2, between refused records, so the test fails if the first bad record ends
	// the loop.
	Received.Insert(MakeIcon(Chest), 2);
	// As a received update leaves them (the replication layer may already stop such bytes).
	RelayOnClient()->DetachedMinimapIcons = Received;
	// Called by hand, because setting the array locally does not trigger the notification that a
	// received update would.
	RelayOnClient()->OnRep_DetachedMinimapIcons({});
	EXPECT_EQ(ClientIconsWith(Chest), 1);
	for (const FGuid& Guid : Refused)
	{
		EXPECT_EQ(ClientIconsWith(Guid), 0);
	}
	int32 Detached = 0;
	for (TActorIterator<AMinimapIcon> It(ClientWorld); It; ++It)
	{
		Detached += It->DetachedIconGuid.IsValid() ? 1 : 0;
	}
	EXPECT_EQ(Detached, 1) << "the good record's only, none for the record without a GUID";
	// Six of the seven records are refused in one call, and they share one line.
	EXPECT_EQ(Log.CountLinesWith("DetachedMinimapIcons entry"), 1) << "one line a second at most";
	EXPECT_TRUE(IsValid(RelayOnClient())) << "the client stays";
}

TEST_F(FRelayPeerTest, TheBiomeManagersStateReachesTheRelay)
{
	UBiomeManager* Biomes = UBiomeManager::Get(ClientWorld);
	ASSERT_NE(Biomes, nullptr);
	SetClientPainter(nullptr);
	// A waiting room serves as the probe: a shutdown is expected to drop it, so an empty list
	// shows that the manager's change arrived without the test calling the relay.
	RelayOnHost()->ClientShowMapRooms({5});
	Step(3);
	ASSERT_EQ(RelayOnClient()->PendingMapRooms, TArray<int32>{5});
	Biomes->SetCurrentBiome(EBiome::Swamp);
	Biomes->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_TRUE(RelayOnClient()->PendingMapRooms.IsEmpty()) << "bound at begin play";
}

namespace
{
	class FRelayFlagTest : public FRelayPeerTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			// The base goes first, so that its options stay and only the two game instance classes
			// are replaced.
			FRelayPeerTest::ConfigureNetPair(InOptions);
			InOptions.ServerGameInstanceClass = URelayTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = URelayTestGameInstance::StaticClass();
		}
	};
}

TEST_F(FRelayFlagTest, APersistentFlagForClientsOnlyChangesOnlyTheClientsSave)
{
	UCorvainSaveGame* HostSave = UCorvainSaveGame::Get(ServerWorld);
	UCorvainSaveGame* ClientSave = UCorvainSaveGame::Get(ClientWorld);
	ASSERT_NE(HostSave, nullptr);
	ASSERT_NE(ClientSave, nullptr);
	// If both worlds shared one save, a flag set on one machine would show on the other and the
	// table below would prove nothing.
	ASSERT_NE(HostSave, ClientSave);
	struct FCase
	{
		const TCHAR* Flag;
		bool bServer;
		bool bClient;
	};
	for (const FCase& Case : {FCase{TEXT("Relay_ClientOnly"), false, true}, FCase{TEXT("Relay_HostOnly"), true, false}, FCase{TEXT("Relay_Nobody"), false, false},
			 FCase{TEXT("Relay_Both"), true, true}})
	{
		// The second argument false sets the flag, and true clears it as in the call after the
		// loop. The last two choose the host's save and the client's.
		RelayOnHost()->Multicast_SetPersistentFlag(Case.Flag, false, Case.bServer, Case.bClient);
		Step(4);
		EXPECT_EQ(HostSave->GetFlag(Case.Flag), Case.bServer) << Case.Flag;
		EXPECT_EQ(ClientSave->GetFlag(Case.Flag), Case.bClient) << Case.Flag;
	}
	// And through the host's own relay, which reaches the client through the client's.
	AServerRelay* HostsOwn = Cast<ACorvainPlayerController>(HostPC())->ServerRelay;
	// Depends on the loop's last case, which left this flag set in both saves; clearing it for
	// clients alone must keep the host's.
	HostsOwn->Multicast_SetPersistentFlag(TEXT("Relay_Both"), true, false, true);
	Step(4);
	EXPECT_TRUE(HostSave->GetFlag(TEXT("Relay_Both")));
	EXPECT_FALSE(ClientSave->GetFlag(TEXT("Relay_Both"))) << "cleared on the client only";
}

// Needs no pair of machines, since the function is static. (0, 3, 4) has length 5 and becomes (0,
// 0.6, 0.8). A length of 2e-4 still counts as a direction while 5e-5 becomes zero, so the limit
// lies between them.
TEST(FServerRelayAimDirection, ShortDirectionsBecomeZeroAndOthersUnitLength)
{
	struct FCase
	{
		FVector In;
		FVector Out;
	};
	const FCase Cases[] = {
		{FVector(1.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f)},
		{FVector(0.f, 3.f, 4.f), FVector(0.f, 0.6f, 0.8f)},
		{FVector(0.f, 0.f, 2e-4f), FVector(0.f, 0.f, 1.f)},
		{FVector(5e-5f, 0.f, 0.f), FVector::ZeroVector},
		{FVector::ZeroVector, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(AServerRelay::NormaliseAimDirection(Case.In).Equals(Case.Out, 1e-6f)) << *Case.In.ToString();
	}
}

TEST_F(FRelayPeerTest, TheHostsPickupsForAClientAreBoundedAndOfPickupClassesOnly)
{
	// Counts pickups with the policy sent by the calls below, so others in the client's world do
	// not disturb the total.
	const auto ClientPickups = [&] {
		int32 Count = 0;
		for (TActorIterator<ADamageTestPickup> It(ClientWorld); It; ++It)
		{
			Count += It->GetUserPolicy() == ECollectibleUserPolicy::Specific_Client ? 1 : 0;
		}
		return Count;
	};
	struct FCase
	{
		const char* Name;
		UClass* Class;
		int32 Count;
		int32 Spawned;
	};
	// A count below zero spawns nothing, and one above 64 is cut to 64 and not refused as a whole.
	const FCase Cases[] = {
		{"none asked for", ADamageTestPickup::StaticClass(), 0, 0},
		{"a negative count", ADamageTestPickup::StaticClass(), -3, 0},
		{"two", ADamageTestPickup::StaticClass(), 2, 2},
		{"a thousand, of which 64", ADamageTestPickup::StaticClass(), 1000, 64},
		{"a class that is no pickup", AActor::StaticClass(), 5, 0},
	};
	int32 Total = 0;
	for (const FCase& Case : Cases)
	{
		RelayOnHost()->ClientSpawnCollectible(reinterpret_cast<UClass*>(Case.Class), {}, {}, Case.Count, ClientPawnOnServer()->GetActorLocation() + FVector(3000.f, 0.f, 0.f),
			false, false, false, ECollectibleUserPolicy::Specific_Client);
		Step(3);
		// Pickups of earlier cases stay in the world, so the expected totals run 0, 0, 2, 66, 66.
		Total += Case.Spawned;
		EXPECT_EQ(ClientPickups(), Total) << Case.Name;
	}
}

// Content's money and key calls on the host's own relay reach the host's own player.
TEST_F(FRelayPeerTest, MoneyAndKeysChangeOnlyByAKeyTypesNameAndNeverBelowZero)
{
	AServerRelay* HostsOwn = Cast<ACorvainPlayerController>(HostPC())->ServerRelay;
	UInventory* Inventory = HostPawn()->Inventory;
	ASSERT_NE(Inventory, nullptr);
	// The amounts are relative to what the player starts with, so the test does not rely on a
	// particular sum.
	const int32 Start = Inventory->GetMoney();
	struct FCase
	{
		const char* Name;
		TFunction<void()> Call;
		int32 Change;
	};
	// The order matters, as each case builds on the money left by the one before. After the first
	// the player holds Start + 30, so taking Start + 31 is one too many and is refused whole, not
	// cut to zero. MIN_int32 has no positive counterpart in 32 bits, so code that negates it to
	// compare would overflow. The last case is the name of the enum's end marker, which must not
	// pass as a key type.
	const FCase Cases[] = {
		{"money added", [&] { HostsOwn->ClientModifyMoney(30); }, 30},
		{"more money taken than held", [&] { HostsOwn->ClientModifyMoney(-(Start + 31)); }, 0},
		{"money taken", [&] { HostsOwn->ClientModifyMoney(-10); }, -10},
		{"the most negative amount", [&] { HostsOwn->ClientModifyMoney(MIN_int32); }, 0},
		{"currency by its key name", [&] { HostsOwn->ClientModifyKeys(TEXT("Currency"), 5); }, 5},
		{"a name of no key type", [&] { HostsOwn->ClientModifyKeys(TEXT("NotAKey"), 5); }, 0},
		{"the count past the key types", [&] { HostsOwn->ClientModifyKeys(TEXT("_COUNT_"), 5); }, 0},
	};
	int32 Expected = Start;
	for (const FCase& Case : Cases)
	{
		Case.Call();
		Step(2);
		Expected += Case.Change;
		// Adds up to Start + 30, + 30, + 20, + 20, + 25, + 25, + 25 over the seven cases.
		EXPECT_EQ(Inventory->GetMoney(), Expected) << Case.Name;
	}
}
