/*
 * Checks when two saved player moves may merge, which bits a move packs into its compressed flags,
 * and what Clear leaves behind. MakeMove builds a cleared move and applies one edit, so each table
 * row departs from the baseline in one respect. The last test goes through the movement component
 * to see that its prediction data allocates moves of the player type.
 */
#include "Game/Components/SavedMove_PlayerCharacter.h"

#include "Game/Components/NetworkPredictionData_Client_PlayerCharacter.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace SavedMoveTestsImpl
{
	using FMove = FSavedMove_PlayerCharacter;

	// The move is held by its base type, so later calls reach the player's overrides through
	// virtual dispatch, as the engine's own calls do. Edit runs before the return, which a
	// TFunctionRef needs because it doesn't own its callable.
	TSharedPtr<FSavedMove_Character> MakeMove(TFunctionRef<void(FMove&)> Edit)
	{
		TSharedPtr<FSavedMove_Character> Move(new FMove());
		// Clear has to come first, or it would wipe the frame time and the edit.
		Move->Clear();
		Move->DeltaTime = 1.f / 60.f;
		Edit(static_cast<FMove&>(*Move));
		return Move;
	}
}

using namespace SavedMoveTestsImpl;

TEST(SavedMovePlayerCharacter, OnlyMovesWithTheSamePlayerStateCombine)
{
	// A row is true where the field has no say in merging: the aim trace points, the dash level
	// and player bit 10. The world offset differs by just 1e-6, so a comparison with the engine's
	// common 1e-4 tolerance would merge that pair and fail the row.
	const struct
	{
		const char* Name;
		void (*Edit)(FMove&);
		bool bCombines;
	} Cases[] = {
		{"nothing", [](FMove&) {}, true},
		{"aim hit", [](FMove& M) { M.ExtMoveData.AimingTraceHitLocation = FVector(1.f, 0.f, 0.f); }, true},
		{"aim start and end", [](FMove& M) { M.ExtMoveData.AimingTraceStartLocation = M.ExtMoveData.AimingTraceEndLocation = FVector(0.f, 5.f, 0.f); }, true},
		{"dash level", [](FMove& M) { M.DashLevel = 3; }, true},
		{"sprint", [](FMove& M) { M.PlayerFlags |= FMove::PF_WantsToSprint; }, false},
		{"melee bit 7", [](FMove& M) { M.PlayerFlags |= FMove::PF_MeleeButtonHeld; }, false},
		{"melee attack number", [](FMove& M) { M.PlayerFlags |= 1u << 8; }, false},
		{"player bit 10", [](FMove& M) { M.PlayerFlags |= 1u << 10; }, true},
		{"pawn yaw", [](FMove& M) { M.ExtMoveData.PawnYawPitch = 1; }, false},
		{"camera", [](FMove& M) { M.ExtMoveData.CameraRotation.Yaw = 1.f; }, false},
		{"world offset", [](FMove& M) { M.ExtMoveData.ActorWorldOffset = FVector(0.f, 0.f, 1e-6f); }, false},
		{"client authority", [](FMove& M) { M.ExtMoveData.TransformIsClientAuthorative = true; }, false},
		{"melee array", [](FMove& M) { M.MeleeStateArray.Add(0); }, false},
		{"melee value", [](FMove& M) { M.MeleeStateValue = 2; }, false},
		{"hook speed", [](FMove& M) { M.HookShotSpeed = 1.f; }, false},
		{"dash bit", [](FMove& M) { M.AbilityFlags |= FMove::AF_Dashing; }, false},
		{"vault param", [](FMove& M) { M.VaultParams[2] = 1.f; }, false},
		{"dash rotation", [](FMove& M) { M.DashRot.Pitch = 1.f; }, false},
		{"released jump", [](FMove& M) { M.bReleasedJump = true; }, false},
	};
	const TSharedPtr<FSavedMove_Character> Old = MakeMove([](FMove&) {});
	for (const auto& Case : Cases)
	{
		const TSharedPtr<FSavedMove_Character> New = MakeMove(Case.Edit);
		// The character is null, so the answer has to come from the two moves alone. Together they
		// last 2/60 s, far below the 1 s limit, so time doesn't decide a row.
		EXPECT_EQ(Old->CanCombineWith(New, nullptr, 1.f), Case.bCombines) << Case.Name;
	}
}

TEST(SavedMovePlayerCharacter, EachSourceSetsItsCompressedBit)
{
	const struct
	{
		void (*Edit)(FMove&);
		// The values go up to 0x80000, bit 19, more than the single byte the stock engine uses for
		// these flags.
		uint32 Flag;
	} Cases[] = {
		{[](FMove& M) { M.AbilityFlags = FMove::AF_DashButtonDown; }, 0x10},
		{[](FMove& M) { M.AbilityFlags = FMove::AF_DashCancelled; }, 0x20},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_WantsToSprint; }, 0x40},
		{[](FMove& M) { M.AbilityFlags = FMove::AF_HookShotting; }, 0x80},
		{[](FMove& M) { M.AbilityFlags = FMove::AF_WantsToEndHookshot; }, 0x100},
		{[](FMove& M) { M.bIsVaulting = true; }, 0x200},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_MeleeActive; }, 0x400},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_MeleeAttackToggle; }, 0x800},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_AffectedByHazard; }, 0x1000},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_HitReactionStarted; }, 0x2000},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_LootBoxOpenedStarted; }, 0x4000},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_DoorUnlockedStarted; }, 0x8000},
		{[](FMove& M) { M.bReleasedJump = true; }, 0x10000},
		{[](FMove& M) { M.PlayerFlags = 1u << 8; }, 0x20000},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_MeleeAttackNumber; }, 0x60000},
		{[](FMove& M) { M.PlayerFlags = FMove::PF_MeleeButtonHeld; }, 0x80000},
		{[](FMove& M) { M.AbilityFlags = FMove::AF_Dashing | FMove::AF_HookShotStartPending | FMove::AF_EndPhysicsPending; }, 0},
		{[](FMove& M) { M.bPressedJump = true; }, FSavedMove_Character::FLAG_JumpPressed},
	};
	for (const auto& Case : Cases)
	{
		const TSharedPtr<FSavedMove_Character> Move = MakeMove(Case.Edit);
		// Equality also catches a stray extra bit. The melee attack number moves up nine places:
		// bit 8 (0x100) becomes bit 17 (0x20000), and the full field gives bits 17 and 18
		// (0x60000).
		EXPECT_EQ(Move->GetCompressedFlags(), Case.Flag);
	}
}

TEST(SavedMovePlayerCharacter, ClearResetsTheStateAndThePredictionDataMakesPlayerMoves)
{
	const TSharedPtr<FSavedMove_Character> Move = MakeMove([](FMove& M) {
		M.PlayerFlags = 0x7FF;
		M.AbilityFlags = 0xFF;
		M.MeleeStateValue = 4;
		M.bIsVaulting = true;
		M.VaultParams[1] = 2.f;
		M.HookShotSpeed = 3.f;
		M.DashLevel = 2;
		M.DashLastLocation = FVector(1.f);
		M.bReleasedJump = true;
		M.MeleeStateArray = {1, 2};
	});
	Move->Clear();
	const FMove& Cleared = static_cast<const FMove&>(*Move);
	// Only the player's bits are theirs to reset.
	EXPECT_EQ(Cleared.PlayerFlags, 0x400u);
	// 0xFF becomes 0x80: bits 0 to 6 are dropped and bit 7 is kept.
	EXPECT_EQ(Cleared.AbilityFlags, 0x80u);
	EXPECT_EQ(Cleared.MeleeStateValue, 0);
	EXPECT_FALSE(Cleared.bIsVaulting);
	EXPECT_EQ(Cleared.VaultParams[1], 0.f);
	EXPECT_EQ(Cleared.HookShotSpeed, 0.f);
	EXPECT_EQ(Cleared.DashLevel, 0);
	EXPECT_EQ(Cleared.DashLastLocation, FVector::ZeroVector);
	EXPECT_FALSE(Cleared.bReleasedJump);

	UPlayerMovementComponent* Movement = NewObject<UPlayerMovementComponent>(GetTransientPackage());
	FNetworkPredictionData_Client* Data = Movement->GetPredictionData_Client();
	ASSERT_NE(Data, nullptr);
	// A second call must hand back the same object, or the moves saved in the first would be lost.
	EXPECT_EQ(Movement->GetPredictionData_Client(), Data);
	// The cast is unchecked, so it holds only while the component creates the player's kind of
	// prediction data.
	const FSavedMovePtr Made = static_cast<FNetworkPredictionData_Client_PlayerCharacter*>(Data)->CreateSavedMove();
	ASSERT_TRUE(Made.IsValid());
	EXPECT_EQ(static_cast<FMove*>(Made.Get())->MeleeStateArray.Num(), 0);
	EXPECT_FALSE(static_cast<FMove*>(Made.Get())->HookShotTarget.IsValid());
	Movement->ResetPredictionData_Client();
}
