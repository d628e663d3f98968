// A hostile co-op client's movement calls: move time stamps ahead of the host's clock, numbers
// that are not finite, a gravity scale or pushes its character's state does not give, a record
// of another version, a custom mode under client authority and teleports the host never gave.
// The host changes nothing of the character and logs each kind once a second.
#include "HostileClientTest.h"

#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "Logging/CapturedLog.h"
#include "Private/MapFileLoader.h"

#include <limits>

HOSTILE_CLIENT_ROW(UCharacterMovementComponent, ServerMove);
HOSTILE_CLIENT_ROW(UCharacterMovementComponent, ServerMoveDual);
HOSTILE_CLIENT_ROW(UCharacterMovementComponent, ServerMoveDualHybridRootMotion);
HOSTILE_CLIENT_ROW(UCharacterMovementComponent, ServerMoveOld);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveNoBase);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveWithBase);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveDualNoBase);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveDualWithBase);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveDualHybridRootMotion);
HOSTILE_CLIENT_ROW(UPlayerMovementComponent, ExtServerMoveOld);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerNetSetTransform);

namespace
{
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();

	// The client's own character and its movement, the host's copy of them, and what a hostile
	// call must leave alone there.
	class FHostileMovementTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// Every call is processed, so each forged one reaches its check (the host would drop
			// all but one a frame, and this pair's frame counter does not move).
			PlayerMovementConsoleVariables::CVarSingleNetworkedCharacterUpdatePerFrame->Set(false);
			// A floor on both machines, the client's character standing on it, clear of the host's
			// own character (which spawns beside the origin): only the calls may move it.
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box Floor]\nLocation=(X=0,Y=0,Z=-50)\nExtent=(X=20000,Y=20000,Z=50)\n"), TEXT("Floor")));
			}
			ClientPawnOnServer()->SetActorLocation(FVector(-300.f, 0.f, 150.f), false, nullptr, ETeleportType::TeleportPhysics);
			ASSERT_TRUE(StepUntil([&] { return HostMove()->IsMovingOnGround() && OwnMove()->IsMovingOnGround() && HostMove()->Velocity.IsZero(); }));
			Step(30);
		}

		virtual void TearDown() override
		{
			PlayerMovementConsoleVariables::CVarSingleNetworkedCharacterUpdatePerFrame->Set(true);
			FHostileClientTest::TearDown();
		}

		APlayerCharacter* Own() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		UPlayerMovementComponent* OwnMove() const { return Cast<UPlayerMovementComponent>(Own()->GetCharacterMovement()); }
		UPlayerMovementComponent* HostMove() const { return Cast<UPlayerMovementComponent>(ClientPawnOnServer()->GetCharacterMovement()); }

		// A stamp just after the client's newest: one the host has not run yet.
		float NextStamp() const { return OwnMove()->GetPredictionData_Client_Character()->CurrentTimeStamp + 0.5f / 60.f; }
		// A stamp a second ahead of the client's clock.
		float StampAhead() const { return OwnMove()->GetPredictionData_Client_Character()->CurrentTimeStamp + 1.f; }

		// A record as the client's character would make it now, changed by Change.
		FPlayerCharacterExtMoveData Record(void (*Change)(FPlayerCharacterExtMoveData&)) const
		{
			FPlayerCharacterExtMoveData Data;
			Own()->StoreExtMoveData(Data);
			Change(Data);
			return Data;
		}

		FString HostCharacter() const
		{
			const APlayerCharacter* Character = ClientPawnOnServer();
			return FString::Printf(TEXT("%s %s %d %s"), *Character->GetActorLocation().ToString(), *FString::SanitizeFloat(Character->ActiveGravityScale),
				static_cast<int32>(HostMove()->PackNetworkMovementMode()), *FString::SanitizeFloat(HostMove()->Velocity.Size()));
		}

		FHostileCall MoveCall(const TCHAR* Name, const char* Warning, TFunction<void()> Send)
		{
			return {Name, TEXT("LogNet"), Warning, MoveTemp(Send), [this] { return HostCharacter(); }};
		}

		// Each kind of refusal has its own once-a-second limiter on the character, so a test
		// floods each kind once.
		void ExpectAllRefused(std::initializer_list<FHostileCall> Calls)
		{
			for (const FHostileCall& Call : Calls)
			{
				ExpectRefused(Call);
			}
		}

		const FVector Forward = FVector(2000.f, 0.f, 0.f);
		const FVector Still = FVector::ZeroVector;
		static void Hover(FPlayerCharacterExtMoveData& Data) { Data.ActiveGravityScale = 0.1f; }
		static void LongPush(FPlayerCharacterExtMoveData& Data) { Data.ActorWorldOffset = FVector(0.f, 20000.f, 0.f); }
		static void NoNumber(FPlayerCharacterExtMoveData& Data) { Data.CameraLocation.X = NotANumber; }
		static void AsMade(FPlayerCharacterExtMoveData&) {}
		uint8 Mode() const { return OwnMove()->PackNetworkMovementMode(); }
	};
}

TEST_F(FHostileMovementTest, EngineMovesWithAStampThatIsNoNumberOrAheadOfTheHostsClockMoveNothing)
{
	ExpectAllRefused({
		MoveCall(TEXT("a move whose stamp is no number"), "a number in it is not finite",
			[&] { OwnMove()->ServerMove(NotANumber, Forward, Own()->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, Mode()); }),
		MoveCall(TEXT("an old move a second ahead of the client's clock"), "ahead of the host's clock",
			[&] { OwnMove()->ServerMoveOld(StampAhead(), Forward, 0); }),
	});
}

TEST_F(FHostileMovementTest, EngineDualMovesAheadOfTheHostsClockOrWithAStampThatIsNoNumberMoveNothing)
{
	ExpectAllRefused({
		MoveCall(TEXT("a dual move a second ahead of the client's clock"), "ahead of the host's clock",
			[&] { OwnMove()->ServerMoveDual(StampAhead(), Forward, 0, 0, StampAhead() + 0.01f, Forward, Own()->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, Mode()); }),
		MoveCall(TEXT("a root-motion dual move whose second stamp is no number"), "a number in it is not finite",
			[&] {
				OwnMove()->ServerMoveDualHybridRootMotion(NextStamp(), Forward, 0, 0, NotANumber, Forward, Own()->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, Mode());
			}),
	});
}

TEST_F(FHostileMovementTest, PlayerMovesWithAHoverAPushNoAbilityCoversANumberThatIsNoneOrAnotherRecordVersionMoveNothing)
{
	ExpectAllRefused({
		MoveCall(TEXT("a hover's gravity"), "is outside the",
			[&] { OwnMove()->ExtServerMoveNoBase(NextStamp(), Still, Own()->GetActorLocation(), 0, 0, 0, Mode(), Record(Hover)); }),
		MoveCall(TEXT("a push no ability covers"), "a push of",
			[&] { OwnMove()->ExtServerMoveWithBase(NextStamp(), Still, Own()->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, Mode(), Record(LongPush)); }),
		MoveCall(TEXT("a dual move whose record has a number that is none"), "a number in it is not finite",
			[&] { OwnMove()->ExtServerMoveDualNoBase(NextStamp(), Still, 0, 0, NextStamp() + 0.001f, Still, Own()->GetActorLocation(), 0, 0, 0, Mode(), Record(NoNumber)); }),
		MoveCall(TEXT("an old move with a record of another version"), "its record is of version",
			[&] { OwnMove()->ExtServerMoveOld(NextStamp(), Forward, 0, UPlayerMovementComponent::ExtMoveRecordVersion + 1, Record(AsMade)); }),
		MoveCall(TEXT("a move a second ahead of the client's clock"), "ahead of the host's clock",
			[&] { OwnMove()->ExtServerMoveNoBase(StampAhead(), Forward, Own()->GetActorLocation(), 0, 0, 0, Mode(), Record(AsMade)); }),
	});
}

TEST_F(FHostileMovementTest, PlayerDualAndOldMovesWithAHoverAPushOrANumberThatIsNoneMoveNothing)
{
	ExpectAllRefused({
		MoveCall(TEXT("a dual move with a hover's gravity"), "is outside the",
			[&] {
				OwnMove()->ExtServerMoveDualWithBase(NextStamp(), Still, 0, 0, NextStamp() + 0.001f, Still, Own()->GetActorLocation(), 0, 0, 0, nullptr, NAME_None,
					Mode(), Record(Hover));
			}),
		MoveCall(TEXT("a root-motion dual move with a push no ability covers"), "a push of",
			[&] {
				OwnMove()->ExtServerMoveDualHybridRootMotion(NextStamp(), Still, 0, 0, NextStamp() + 0.001f, Still, Own()->GetActorLocation(), 0, 0, 0, nullptr,
					NAME_None, Mode(), Record(LongPush));
			}),
		MoveCall(TEXT("an old move whose record has a number that is none"), "a number in it is not finite",
			[&] { OwnMove()->ExtServerMoveOld(NextStamp(), Forward, 0, UPlayerMovementComponent::ExtMoveRecordVersion, Record(NoNumber)); }),
	});
}

TEST_F(FHostileMovementTest, UnderClientAuthorityAMovementModeTheHostNeverGaveIsNotTaken)
{
	// The host lets this client's location stand; a custom mode (the engine's packing: 16 + n)
	// is still the host's to enter.
	ClientPawnOnServer()->SetClientMovementAuthority(true);
	Own()->SetClientMovementAuthority(true);
	Step(10);
	const uint8 CustomMode = 16 + 3;
	ExpectRefused(MoveCall(TEXT("a custom mode under client authority"), "is none the host's state gives", [&] {
		OwnMove()->ExtServerMoveNoBase(NextStamp(), Still, Own()->GetActorLocation(), 0, 0, 0, CustomMode,
			Record([](FPlayerCharacterExtMoveData& Data) { Data.TransformIsClientAuthorative = true; }));
	}));
}

TEST_F(FHostileMovementTest, ATeleportFarAwayTheHostNeverGaveIsRefused)
{
	ExpectRefused({TEXT("a teleport far away"), TEXT("LogTemp"), "no teleport of the host's put it there",
		[&] { Own()->ServerNetSetTransform(FTransform(FRotator::ZeroRotator, FVector(50000.f, 0.f, 500.f))); },
		[&] { return ClientPawnOnServer()->GetActorTransform().ToString(); }});
}

TEST_F(FHostileMovementTest, ATeleportThatIsNoNumberReachesNoTransform)
{
	ExpectRefused({TEXT("a teleport that is no number"), TEXT("LogTemp"), "no teleport of the host's put it there",
		[&] { Own()->ServerNetSetTransform(FTransform(FRotator::ZeroRotator, FVector(NotANumber, 0.f, 0.f))); },
		[&] { return ClientPawnOnServer()->GetActorTransform().ToString(); }});
	// Nothing of it reached the client's own copy either, nor its next moves.
	EXPECT_FALSE(Own()->GetActorTransform().ContainsNaN());
}

TEST_F(FHostileMovementTest, TheEchoOfTheHostsOwnTeleportIsTakenOnce)
{
	// The host's teleport logic moves the client's character; the client's own logic moves it to
	// the same place and says so, as each machine's game state does at the start of a level.
	const FTransform Target(FRotator(0.f, 90.f, 0.f), FVector(300.f, 200.f, 150.f));
	FCapturedLog Log(TEXT("LogTemp"));
	ClientPawnOnServer()->NetSetTransform(Target);
	Step(5);
	Own()->NetSetTransform(Target);
	Step(5);
	EXPECT_EQ(Log.CountLinesWith("no teleport of the host's put it there"), 0);
	// The echo is used up: another is refused.
	Own()->ServerNetSetTransform(Target);
	Step(5);
	EXPECT_EQ(Log.CountLinesWith("no teleport of the host's put it there"), 1);
	EXPECT_TRUE(IsJoined());
}
