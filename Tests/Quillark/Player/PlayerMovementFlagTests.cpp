// Whether a player's movement runs client-authoritatively: only the player movement's own switch
// counts, and a clear already asked for counts as off.
#include "Game/Components/PlayerMovementComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

using FPlayerMovementFlagTest = FPlayerWorldTest;

TEST_F(FPlayerMovementFlagTest, OnlyThePlayerMovementsOwnSwitchFlagsTheMovement)
{
	struct FCase
	{
		const TCHAR* Name;
		// This counts only together with bOther: the substitute movement is then null instead of
		// an engine component.
		bool bOther;
		bool bNone;
		bool bPendingClear;
		bool bFlagged;
	};
	const FCase Cases[] = {
		{TEXT("the player movement, switch on"), false, false, false, true},
		{TEXT("the player movement, a clear asked for"), false, false, true, false},
		{TEXT("an engine character movement, switch on"), true, false, false, false},
		{TEXT("no movement at all"), true, true, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		APlayerTestOtherMovementCharacter* Player = World->SpawnActor<APlayerTestOtherMovementCharacter>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
		ASSERT_NE(Player, nullptr);
		UPlayerMovementComponent* Own = CastChecked<UPlayerMovementComponent>(Player->GetCharacterMovement());
		// The player's own switch is on in all four rows. The two rows with a substitute therefore
		// show that it stops counting once that component is no longer the one in use.
		Own->bTransformIsClientAuthorative = true;
		Own->bPendingClientAuthorityClear = Case.bPendingClear;
		if (Case.bOther)
		{
			UCharacterMovementComponent* Engine = Case.bNone ? nullptr : NewObject<UCharacterMovementComponent>(Player);
			if (Engine != nullptr)
			{
				// The engine component carries a switch of the same name, so this row fails if the
				// check looks at the flag without asking whose component it is.
				Engine->bTransformIsClientAuthorative = true;
			}
			Player->Other = Engine;
			Player->bUseOther = true;
		}
		EXPECT_EQ(Player->IsPlayerMovementFlagged(), Case.bFlagged);
		// The next row spawns its player at the same point, so this one has to leave first.
		Player->Destroy();
	}
}
