// The enemy function library: the intercept solver's cases and the montage section look-ups,
// also without a montage.
#include "CoreMinimal.h"
#include "Animation/AnimMetaData.h"
#include "Animation/AnimMontage.h"
#include "Game/Enemies/EnemyFunctionLibrary.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Unset = 12345.f;
}

TEST(EnemyFunctionLibraryTest, TheInterceptMeetsTheTargetOrGivesItsPositionWhenNoneCan)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Target;
		FVector Velocity;
		float Speed;
		bool bMeets;
		// The meeting time when it meets.
		float Time;
	};
	const FVector Shooter(0.f, 0.f, 0.f);
	const FCase Cases[] = {
		{TEXT("at rest"), FVector(1000.f, 0.f, 0.f), FVector::ZeroVector, 500.f, true, 2.f},
		{TEXT("crossing"), FVector(1000.f, 0.f, 0.f), FVector(0.f, 300.f, 0.f), 500.f, true, 2.5f},
		{TEXT("faster and moving away"), FVector(1000.f, 0.f, 0.f), FVector(800.f, 0.f, 0.f), 500.f, false, 0.f},
		// Coming in faster than the shot: meetings at 1000/1300 and 1000/300 s; the later.
		{TEXT("two roots, the later"), FVector(1000.f, 0.f, 0.f), FVector(-800.f, 0.f, 0.f), 500.f, true, 1000.f / 300.f},
		// As fast as the shot: the linear root o / r when the target comes in ...
		{TEXT("equal speeds, coming in"), FVector(1000.f, 0.f, 0.f), FVector(-500.f, 0.f, 0.f), 500.f, true, 1.f},
		// ... and none when it moves away.
		{TEXT("equal speeds, moving away"), FVector(1000.f, 0.f, 0.f), FVector(500.f, 0.f, 0.f), 500.f, false, 0.f},
		{TEXT("at the muzzle"), Shooter, FVector(0.f, 100.f, 0.f), 500.f, false, 0.f},
		{TEXT("a shot without speed"), FVector(1000.f, 0.f, 0.f), FVector::ZeroVector, 0.f, false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		FVector Meeting(Unset);
		const FVector Aim = UEnemyFunctionLibrary::GetPredictiveProjectileDirection(Case.Target, Case.Velocity, Shooter, Case.Speed, Meeting);
		EXPECT_FALSE(Aim.ContainsNaN()) << Case.Name;
		if (!Case.bMeets)
		{
			EXPECT_EQ(Aim, Case.Target) << Case.Name;
			EXPECT_EQ(Meeting, FVector(Unset)) << Case.Name;
			continue;
		}
		const FVector Expected = Case.Target + Case.Velocity * Case.Time;
		EXPECT_NEAR(FVector::Dist(Meeting, Expected), 0.f, 0.05f) << Case.Name;
		// The shot flies at its speed and arrives where the target is.
		EXPECT_NEAR(Aim.Size(), Case.Speed, 0.05f) << Case.Name;
		EXPECT_NEAR(FVector::Dist(Shooter + Aim * Case.Time, Meeting), 0.f, 0.5f) << Case.Name;
	}
}

TEST(EnemyFunctionLibraryTest, SectionLookUpsReadTheMontageAndAnswerNeutrallyWithoutOne)
{
	UAnimMontage* Montage = NewObject<UAnimMontage>();
	Montage->SequenceLength = 2.f;
	Montage->AddAnimCompositeSection(TEXT("Windup"), 0.f);
	Montage->AddAnimCompositeSection(TEXT("Volley"), 0.6f);
	UAnimMetaData* Marker = NewObject<UAnimMetaData>(Montage);
	Montage->CompositeSections[1].MetaData.Add(Marker);

	EXPECT_EQ(UEnemyFunctionLibrary::GetSectionIndexFromMontage(Montage, TEXT("Volley")), 1);
	EXPECT_EQ(UEnemyFunctionLibrary::GetSectionIndexFromMontage(Montage, TEXT("Missing")), INDEX_NONE);
	EXPECT_NEAR(UEnemyFunctionLibrary::GetSectionLengthFromMontage(Montage, 0), 0.6f, 1e-5f);
	EXPECT_NEAR(UEnemyFunctionLibrary::GetSectionLengthFromMontage(Montage, 1), 1.4f, 1e-5f);
	EXPECT_EQ(UEnemyFunctionLibrary::GetSectionMetaDataFromMontage(Montage, TEXT("Volley"), false, NAME_None), TArray<UAnimMetaData*>{Marker});

	EXPECT_EQ(UEnemyFunctionLibrary::GetSectionIndexFromMontage(nullptr, TEXT("Volley")), INDEX_NONE);
	EXPECT_EQ(UEnemyFunctionLibrary::GetSectionLengthFromMontage(nullptr, 0), 0.f);
	EXPECT_TRUE(UEnemyFunctionLibrary::GetSectionMetaDataFromMontage(nullptr, TEXT("Volley"), true, NAME_None).IsEmpty());
}
