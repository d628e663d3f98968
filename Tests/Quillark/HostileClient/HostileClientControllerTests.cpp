// Rows of the hostile-client table for the player controller's calls, the engine's possession
// acknowledgement and level visibility reports, and the ability system's activation calls.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameState.h"
#include "Damage/DamageTestTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Logging/CapturedLog.h"

#include <limits>

// Sends the host controller, possession, level visibility and ability calls that do not fit its
// state, with honest calls beside some of them. Own is the client's copy of its controller and
// OwnOnHost the host's copy of the same one: calls leave through the client's objects and readings
// come from the host's. A refusal case pairs a call with such a reading, which must not change,
// and with the log line expected. Honest calls are followed by steps or a wait, as their effect
// shows on the host only after they arrive.
HOSTILE_CLIENT_ROW(ACorvainPlayerController, ServerRequestPossession);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, ServerSpawnFirstPersonPawn);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, ServerPossessFirstPersonPawn);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, ServerDestroyFirstPersonPawn);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, Server_AnnounceRoomGameplayReady);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, ServerOnDismissGameOver);
HOSTILE_CLIENT_ROW(ACorvainPlayerController, Server_ClientInCinematicMode);
HOSTILE_CLIENT_ROW(APlayerController, ServerAcknowledgePossession);
HOSTILE_CLIENT_ROW(APlayerController, ServerUpdateLevelVisibility);
HOSTILE_CLIENT_ROW(UAbilitySystemComponent, ServerEndAbility);
HOSTILE_CLIENT_ROW(UAbilitySystemComponent, ServerCancelAbility);

namespace
{
	class FHostileControllerTest : public FHostileClientTest
	{
	protected:
		// Neither cast is checked where the tests use it, so the pair must run with
		// ACorvainPlayerController on both sides.
		ACorvainPlayerController* Own() const { return Cast<ACorvainPlayerController>(ClientPC()); }
		ACorvainPlayerController* OwnOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC()); }

		// Who holds which pawn on the host.
		FString PawnsOnHost() const
		{
			// In order: the client's player's pawn, its first-person pawn, the enemy's controller
			// and the controller of the host's pawn. A missing one reads None. The last two catch
			// a pawn taken away from its holder, not only one gained by the client.
			return FString::Printf(TEXT("%s %s %s %s"), *GetNameSafe(OwnOnHost()->GetPawn()), *GetNameSafe(OwnOnHost()->FirstPersonPawn),
				*GetNameSafe(Enemy->GetController()), *GetNameSafe(HostPawn()->GetController()));
		}

		// The host's current biome map with RoomCount rooms.
		void GiveTheHostAMap(int32 RoomCount)
		{
			ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(ServerWorld);
			Map->MapData = NewObject<ULevelGenMap>(Map);
			// The rooms are left as default elements, because only their number matters here: with
			// 3 rooms the valid indices are 0, 1 and 2.
			Map->MapData->Rooms.SetNum(RoomCount);
			ServerGameState<ACorvainGameState>()->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
		}

		// Joins the rooms with commas in the order the container gives them: room 0 alone reads
		// "0", and no room at all gives an empty text.
		FString GameReadyRoomsOnHost() const
		{
			TArray<FString> Rooms;
			for (int32 Room : OwnOnHost()->GameReadyRooms)
			{
				Rooms.Add(FString::FromInt(Room));
			}
			return FString::Join(Rooms, TEXT(","));
		}
	};

	const TCHAR* const ControllerLog = TEXT("LogCorvainPlayerController");
}

TEST_F(FHostileControllerTest, PossessionOfAPawnTheGameDoesNotGiveThePlayerIsRefused)
{
	APlayerCharacter* HostPawnOnClient = OnClient<APlayerCharacter>(HostPawn());
	// A null copy would turn the case of the host's character into the case of no pawn, and the
	// test would pass without trying it.
	ASSERT_NE(HostPawnOnClient, nullptr);
	// An acknowledgement hands no pawn over, so PawnsOnHost would not show it if it were accepted;
	// that case reads AcknowledgedPawn instead.
	const FHostileCall Cases[] = {
		{TEXT("a host enemy"), ControllerLog, "refused ServerRequestPossession", [&] { Own()->ServerRequestPossession(ClientEnemy); },
			[&] { return PawnsOnHost(); }},
		{TEXT("the host's player character"), ControllerLog, "refused ServerRequestPossession",
			[&] { Own()->ServerRequestPossession(HostPawnOnClient); }, [&] { return PawnsOnHost(); }},
		{TEXT("no pawn"), ControllerLog, "refused ServerRequestPossession", [&] { Own()->ServerRequestPossession(nullptr); },
			[&] { return PawnsOnHost(); }},
		{TEXT("an acknowledgement of a host enemy"), TEXT("LogNet"), "refused ServerAcknowledgePossession",
			[&] { Own()->ServerAcknowledgePossession(ClientEnemy); }, [&] { return GetNameSafe(OwnOnHost()->AcknowledgedPawn); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileControllerTest, APlayerGoesToItsFirstPersonPawnAndBackToItsCharacter)
{
	// Kept now, since GetPawn gives the first-person pawn later on. Both the way back and the last
	// check need the character.
	APawn* Character = OwnOnHost()->GetPawn();
	Own()->ServerSpawnFirstPersonPawn(AFirstPersonPlayerCharacter::StaticClass(), FVector(0.f, 300.f, 100.f), FRotator::ZeroRotator, true);
	// Spawning does not possess: the pawn first appears in FirstPersonPawn and a second call moves
	// the player into it. The wait keeps the two apart, as possession of a pawn the player has not
	// got is refused.
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->FirstPersonPawn != nullptr; }));
	Own()->ServerPossessFirstPersonPawn();
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->GetPawn() == OwnOnHost()->FirstPersonPawn; }));
	// The host gets the character by the client's own copy of it, so that copy must still exist
	// while the player sits in the other pawn. A null here would be sent as a request for no pawn,
	// which is refused.
	APawn* CharacterOnClient = OnClient<APawn>(Character);
	ASSERT_NE(CharacterOnClient, nullptr);
	Own()->ServerRequestPossession(CharacterOnClient);
	EXPECT_TRUE(StepUntil([&] { return OwnOnHost()->GetPawn() == Character; }));
	// Sent after the player is back in its character, so the pawn being destroyed is not the one
	// it holds. The last check confirms that the character stayed with it.
	Own()->ServerDestroyFirstPersonPawn();
	EXPECT_TRUE(StepUntil([&] { return OwnOnHost()->FirstPersonPawn == nullptr; }));
	EXPECT_EQ(OwnOnHost()->GetPawn(), Character);
}

TEST_F(FHostileControllerTest, FirstPersonCallsWithNothingToActOnOrNoNumbersAreRefused)
{
	// Not a number and infinity are tried apart because comparisons treat them differently:
	// infinity is greater than any finite limit, but each ordering comparison with NaN is false,
	// so a plain "greater than the limit" test would let it pass.
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	// The last two cases depend on the first three being refused: had one of those spawned a pawn,
	// the possession and the destruction would have something to act on.
	const FHostileCall Cases[] = {
		{TEXT("a first-person pawn at a place that is no number"), ControllerLog, "refused ServerSpawnFirstPersonPawn",
			[&] { Own()->ServerSpawnFirstPersonPawn(AFirstPersonPlayerCharacter::StaticClass(), FVector(NotANumber, 0.f, 0.f), FRotator::ZeroRotator, true); },
			[&] { return PawnsOnHost(); }},
		{TEXT("a first-person pawn at a place out of range"), ControllerLog, "refused ServerSpawnFirstPersonPawn",
			[&] {
				Own()->ServerSpawnFirstPersonPawn(AFirstPersonPlayerCharacter::StaticClass(), FVector(0.f, std::numeric_limits<float>::infinity(), 0.f),
					FRotator::ZeroRotator, true);
			},
			[&] { return PawnsOnHost(); }},
		{TEXT("a first-person pawn of a class that is none"), ControllerLog, "refused ServerSpawnFirstPersonPawn",
			[&] { Own()->ServerSpawnFirstPersonPawn(APlayerCharacter::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, true); },
			[&] { return PawnsOnHost(); }},
		{TEXT("a possession of a first-person pawn it has not"), ControllerLog, "refused ServerPossessFirstPersonPawn",
			[&] { Own()->ServerPossessFirstPersonPawn(); }, [&] { return PawnsOnHost(); }},
		{TEXT("a destruction of a first-person pawn it has not"), ControllerLog, "refused ServerDestroyFirstPersonPawn",
			[&] { Own()->ServerDestroyFirstPersonPawn(); }, [&] { return PawnsOnHost(); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileControllerTest, RoomAnnouncementsTakeOnlyRoomsOfTheCurrentMapOnceEach)
{
	// The map has to be there before the announcements, since room numbers are judged against the
	// current one.
	GiveTheHostAMap(3);
	// Honest announcements: a room goes ready and unready again.
	Own()->Server_AnnounceRoomGameplayReady(2, true, Own());
	Own()->Server_AnnounceRoomGameplayReady(0, true, Own());
	Own()->Server_AnnounceRoomGameplayReady(2, false, Own());
	Step(3);
	// The ready rooms go from 2 to 2 and 0, then to 0 alone once room 2 is taken back.
	EXPECT_EQ(GameReadyRoomsOnHost(), TEXT("0"));

	const auto Rooms = [&] { return GameReadyRoomsOnHost(); };
	// With 3 rooms, 3 is the first index past the end and -1 lies below the start. The third case
	// needs room 0 still ready from the honest calls. The last uses room 1, which exists and is
	// not ready, so only the controller it names can be the ground for refusal.
	const FHostileCall Cases[] = {
		{TEXT("a room past the map's last"), ControllerLog, "no such room in the current map",
			[&] { Own()->Server_AnnounceRoomGameplayReady(3, true, Own()); }, Rooms},
		{TEXT("a room of no number"), ControllerLog, "no such room in the current map",
			[&] { Own()->Server_AnnounceRoomGameplayReady(-1, true, Own()); }, Rooms},
		{TEXT("a ready room again"), ControllerLog, "the room is already ready", [&] { Own()->Server_AnnounceRoomGameplayReady(0, true, Own()); },
			Rooms},
		{TEXT("another announcer"), ControllerLog, "it names another controller",
			[&] { Own()->Server_AnnounceRoomGameplayReady(1, true, nullptr); }, Rooms},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileControllerTest, DismissingTheGameOverScreenMidRunIsRefused)
{
	const FHostileCall Dismiss{TEXT("a dismissal while the run goes on"), ControllerLog, "refused ServerOnDismissGameOver",
		[&] { Own()->ServerOnDismissGameOver(); },
		[&] {
			// Reads both the game state's number and the name of the game mode, so the run ending
			// and the mode being replaced would each show.
			const ACorvainGameState* State = ServerGameState<ACorvainGameState>();
			return FString::Printf(TEXT("%d %s"), static_cast<int32>(State->GetCurrentGameState()), *GetNameSafe(ServerWorld->GetAuthGameMode()));
		}};
	ExpectRefused(Dismiss);
}

// The client's cinematic mode keeps the partner's tether away: the host takes it only while it
// runs a cinematic that includes that player (the cinematic tests show the honest case), and a
// claim without one, however often, changes nothing of the host's play.
TEST_F(FHostileControllerTest, ACinematicModeWithNoCinematicOfTheHostsIsRefused)
{
	// Covers more than the client's own flag: the host's controller, the client's pawn on the host
	// and the holders of the pawns are read too, so a side effect on the host's play would be
	// seen.
	const auto HostPlay = [&] {
		return FString::Printf(TEXT("%d %d %d %s"), OwnOnHost()->IsInCinematicMode(true) ? 1 : 0, HostPC()->bCinematicMode ? 1 : 0,
			ClientPawnOnServer()->IsInCinematicMode() ? 1 : 0, *PawnsOnHost());
	};
	ExpectRefused({TEXT("a cinematic mode with no cinematic"), ControllerLog, "refused Server_ClientInCinematicMode", [&] { Own()->Server_ClientInCinematicMode(true); }, HostPlay});
	// The player was never let into the mode, so this leave has nothing to end, and the flag must
	// still read false afterwards.
	Own()->Server_ClientInCinematicMode(false);
	Step(3);
	EXPECT_FALSE(OwnOnHost()->IsInCinematicMode(true)) << "leaving the mode is always taken";
}

// The host sends a streamed level's actors to a client that says it shows the level; naming a
// level the host does not stream adds nothing to what the client is sent.
TEST_F(FHostileControllerTest, VisibilityReportsOfLevelsTheHostDoesNotStreamAreRefused)
{
	// Read from the host's connection to the client, where the engine keeps the names of the
	// levels that client has reported as visible. An accepted report would add its name to this
	// text.
	const auto ShownLevels = [&] {
		TArray<FString> Names;
		for (const FName& Name : ServerSide()->ClientVisibleLevelNames)
		{
			Names.Add(Name.ToString());
		}
		return FString::Join(Names, TEXT(","));
	};
	const FHostileCall Cases[] = {
		{TEXT("a level the host does not stream"), TEXT("LogNet"), "refused ServerUpdateLevelVisibility",
			[&] { Own()->ServerUpdateLevelVisibility(FName(TEXT("/Game/Nowhere/Room_LevelInstance_9")), true); }, ShownLevels},
		{TEXT("no level at all"), TEXT("LogNet"), "refused ServerUpdateLevelVisibility", [&] { Own()->ServerUpdateLevelVisibility(NAME_None, true); },
			ShownLevels},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileControllerTest, EndingOrCancellingAnAbilityTheComponentHasNotIsRefused)
{
	UAbilitySystemComponent* OwnAbilities = ClientPC()->GetPawn<APlayerCharacter>()->GetAbilitySystemComponent();
	// Counts the abilities the pawn has on the host, so an end or a cancellation that removed one
	// would change the number.
	const auto Abilities = [&] { return FString::FromInt(ClientPawnOnServer()->GetAbilitySystemComponent()->GetActivatableAbilities().Num()); };
	// A default handle refers to no granted ability, so the cases hold whatever abilities the pawn
	// has. The expected log texts stop at the opening bracket, which leaves the arguments printed
	// after it out of the match.
	const FHostileCall Cases[] = {
		{TEXT("an end of no ability"), TEXT("LogAbilityReplication"), "ServerEndAbility(",
			[&] { OwnAbilities->ServerEndAbility(FGameplayAbilitySpecHandle()); }, Abilities},
		{TEXT("a cancellation of no ability"), TEXT("LogAbilityReplication"), "ServerCancelAbility(",
			[&] { OwnAbilities->ServerCancelAbility(FGameplayAbilitySpecHandle()); }, Abilities},
	};
	ExpectEachRefused(Cases);
}
