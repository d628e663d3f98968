// The revive achievements that depend on where the revived partner went down: a fall into a
// kill zone, and a boss fighting in the partner's room.
#include "CorvainSaveGame.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "RoomSideWorldTest.h"
#include "RoomsTestTypes.h"
#include "Player/DeathHandlerTestSupport.h"

namespace
{
	// The local player in room 1 and its partner beside it, a character no local controller
	// drives, as a co-op partner is on this machine.
	class FRoomReviveFlagTest : public FRoomSideWorldTest
	{
	protected:
		// SetUp casts the game instance to UCorvainGameInstance and uses the result unchecked, so
		// the class given here has to derive from it.
		UClass* GameInstanceClass() const override { return URoomsTestGameInstance::StaticClass(); }

		void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			SaveGame = NewObject<UCorvainSaveGame>(GameInstance);
			// Each test gets a fresh save game, and the revive code's flags can be read back from
			// this same object.
			Cast<UCorvainGameInstance>(GameInstance)->SaveGame = SaveGame;
			Reviver = SpawnPlayer(OnRoomOneFloor(-100.f));
			FActorSpawnParameters Params;
			// A refused spawn would leave Partner null, so overlaps at the spawn point must not
			// stop it.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Partner = World->SpawnActor<APlayerCharacter>(OnRoomOneFloor(100.f), FRotator::ZeroRotator, Params);
			AddDeathHandler<UPlayerMpDowningComponent>(Partner, TEXT("MpDowning"));
			Step(5);
		}

		AEnemyBase* SpawnEnemy(UClass* Class, int32 Room)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Class, RoomCenter(Room) + FVector(0.f, 200.f, 100.f), FRotator::ZeroRotator, Params);
			Step(2);
			return Enemy;
		}

		void DownAndRevive()
		{
			Partner->SetDownedState(EDownedState::Downed);
			Step();
			// The reviver is set before the state goes through Reviving to Alive, so it is known
			// by the time the revive ends.
			Partner->SetDownedReviver(Reviver);
			Partner->SetDownedState(EDownedState::Reviving);
			Partner->SetDownedState(EDownedState::Alive);
		}

		UCorvainSaveGame* SaveGame = nullptr;
		APlayerCharacter* Reviver = nullptr;
		APlayerCharacter* Partner = nullptr;
	};
}

TEST_F(FRoomReviveFlagTest, AKillZoneFallOrABossInThePartnersRoomMarksItsRevive)
{
	struct FCase
	{
		const char* Name;
		bool bFellOffCliff;
		// Null means that no enemy is spawned, and EnemyRoom is then not read.
		UClass* EnemyClass;
		int32 EnemyRoom;
		bool bMisstep;
		bool bBoss;
	};
	// The last three rows change one thing at a time: a common enemy in room 1 and a boss in room
	// 2 set nothing, and only a boss in room 1 sets the boss flag.
	const FCase Cases[] = {
		{"down in a fight, no enemy", false, nullptr, 1, false, false},
		{"down from a kill zone", true, nullptr, 1, true, false},
		{"a common enemy in the room", false, ARoomsTestEnemy::StaticClass(), 1, false, false},
		{"a boss in the next room", false, ARoomsTestBoss::StaticClass(), 2, false, false},
		{"a boss in the room", false, ARoomsTestBoss::StaticClass(), 1, false, true},
	};
	// The table counts on the partner being in room 1. In another room, the rows about enemies
	// would test something else.
	ASSERT_EQ(Partner->GetCurrentRoomIndex(), 1);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A flag stays set in the save game, so one earned in an earlier case would otherwise show
		// up in this one.
		SaveGame->ClearFlag(TEXT("FieldMedicMisstepRevive"));
		SaveGame->ClearFlag(TEXT("FieldMedicBossRevive"));
		AEnemyBase* Enemy = Case.EnemyClass != nullptr ? SpawnEnemy(Case.EnemyClass, Case.EnemyRoom) : nullptr;
		Partner->bFellOffCliff = Case.bFellOffCliff;
		DownAndRevive();
		EXPECT_EQ(SaveGame->GetFlag(TEXT("FieldMedicMisstepRevive")), Case.bMisstep);
		EXPECT_EQ(SaveGame->GetFlag(TEXT("FieldMedicBossRevive")), Case.bBoss);
		EXPECT_FALSE(Partner->bFellOffCliff) << "the marker is this fall's only";
		if (Enemy != nullptr)
		{
			// The enemy is removed and two steps run, so that it can't count for the next case's
			// revive.
			Enemy->Destroy();
		}
		Step(2);
	}
	// One's own revive on this machine records nothing: the partner's machine does.
	Reviver->bFellOffCliff = true;
	// The reviver gets its own downing component only now. The same kill zone mark that set the
	// flag for the partner must leave it clear here.
	AddDeathHandler<UPlayerMpDowningComponent>(Reviver, TEXT("MpDowning"));
	SaveGame->ClearFlag(TEXT("FieldMedicMisstepRevive"));
	Reviver->SetDownedState(EDownedState::Downed);
	Reviver->SetDownedState(EDownedState::Reviving);
	Reviver->SetDownedState(EDownedState::Alive);
	EXPECT_FALSE(SaveGame->GetFlag(TEXT("FieldMedicMisstepRevive")));
}
