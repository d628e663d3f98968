#include "CorvainHelperLibrary.h"

#include <gtest/gtest.h>

// The interpolations with change detection move the value as FMath's do and tell whether it
// moved past their thresholds: 1e-8 for a float, 1e-4 in any component for a vector.
TEST(HelperInterpolationTest, InterpolationsReportWhetherTheValueMoved)
{
	struct FCase
	{
		const char* Name;
		float Current;
		float Target;
		float Delta;
		float Speed;
		bool bMoved;
		// At a constant rate a speed of 0 is no rate at all; exponentially it jumps to the target.
		bool bMovedConstant;
	};
	const FCase Cases[] = {
		{"at the target", 5.f, 5.f, 0.1f, 2.f, false, false},
		{"no time", 0.f, 5.f, 0.f, 2.f, false, false},
		{"towards the target", 0.f, 5.f, 0.1f, 2.f, true, true},
		{"speed 0", 0.f, 5.f, 0.1f, 0.f, true, false},
	};
	for (const FCase& Case : Cases)
	{
		float Exponential = Case.Current;
		EXPECT_EQ(UCorvainHelperLibrary::FInterpToCheckChange(Exponential, Case.Target, Case.Delta, Case.Speed), Case.bMoved) << Case.Name;
		EXPECT_FLOAT_EQ(Exponential, FMath::FInterpTo(Case.Current, Case.Target, Case.Delta, Case.Speed)) << Case.Name;
		float Constant = Case.Current;
		EXPECT_EQ(UCorvainHelperLibrary::FInterpConstantToCheckChange(Constant, Case.Target, Case.Delta, Case.Speed), Case.bMovedConstant) << Case.Name;
		EXPECT_FLOAT_EQ(Constant, FMath::FInterpConstantTo(Case.Current, Case.Target, Case.Delta, Case.Speed)) << Case.Name;
		FVector Vector(Case.Current, 1.f, 1.f);
		EXPECT_EQ(UCorvainHelperLibrary::VInterpToCheckChange(Vector, FVector(Case.Target, 1.f, 1.f), Case.Delta, Case.Speed), Case.bMoved) << Case.Name;
		FVector VectorConstant(Case.Current, 1.f, 1.f);
		EXPECT_EQ(UCorvainHelperLibrary::VInterpConstantToCheckChange(VectorConstant, FVector(Case.Target, 1.f, 1.f), Case.Delta, Case.Speed), Case.bMovedConstant) << Case.Name;
	}
	// A vector that moves less than its threshold counts as settled, though it moved.
	FVector Near(0.f, 0.f, 0.f);
	EXPECT_FALSE(UCorvainHelperLibrary::VInterpToCheckChange(Near, FVector(0.f, 0.f, 5e-5f), 1.f, 0.f));
	EXPECT_FLOAT_EQ(Near.Z, 5e-5f);
}
