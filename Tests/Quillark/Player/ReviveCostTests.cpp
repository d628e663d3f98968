/*
 * Checks, on a component without a world, what a revive takes from the reviver and what it gives.
 */
#include "Game/Components/PlayerMpDowningComponent.h"

#include <gtest/gtest.h>

// What a revive costs the reviver and hands the downed player, by the reviver's health.
TEST(ReviveCostTest, TheReviverPaysUpToTheCostAndAlwaysKeepsTheMinimum)
{
	struct FCase
	{
		float Cost;
		float ReviverHealth;
		float Pays;
		float Transferred;
	};
	// With a minimum of 10, a reviver at 15 pays 5 and keeps 10, yet 10 are handed over; at 8
	// nothing is paid. At 50 the price is 25, not the full 30.
	const FCase Cases[] = {
		{30.f, 100.f, 30.f, 30.f},
		{30.f, 50.f, 25.f, 25.f},
		{30.f, 15.f, 5.f, 10.f},
		{30.f, 8.f, 0.f, 10.f},
		{0.f, 100.f, 0.f, 0.15f},
		{0.f, 1.f, 0.f, 0.15f},
	};
	UPlayerMpDowningComponent* Downing = NewObject<UPlayerMpDowningComponent>();
	Downing->MinReviveHealth = 10.f;
	for (const FCase& Case : Cases)
	{
		Downing->ReviverHealthCost = Case.Cost;
		const FReviveHealthTransfer Transfer = Downing->ComputeReviveTransfer(Case.ReviverHealth);
		EXPECT_FLOAT_EQ(Transfer.ReviverPays, Case.Pays) << "cost " << Case.Cost << ", health " << Case.ReviverHealth;
		EXPECT_FLOAT_EQ(Transfer.Transferred, Case.Transferred) << "cost " << Case.Cost << ", health " << Case.ReviverHealth;
	}
}
