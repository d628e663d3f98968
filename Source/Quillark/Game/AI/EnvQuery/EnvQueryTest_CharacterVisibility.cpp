/*
 * Scores each item by whether a character is hidden from it. RunTest binds the settings, takes the
 * first actor of the context as the target, and traces from the raised item location to up to six
 * points on its capsule; one clear trace is enough to count as seen. Without a character or a
 * world it returns before scoring.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_CharacterVisibility.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "GameFramework/Character.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_CharacterVisibility::UEnvQueryTest_CharacterVisibility()
{
	Cost = EEnvTestCost::High;
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	// The result is hidden or not, so items are matched against BoolValue rather than a float
	// range.
	SetWorkOnFloatValues(false);
	Context = UEnvQueryContext_Querier::StaticClass();
}

void UEnvQueryTest_CharacterVisibility::RunTest(FEnvQueryInstance& QueryInstance) const
{
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&BoolValue, &ContextHeightOffset, &TargetTopHeightOffset, &TargetCapsuleScale});
	const bool bWantsHidden = BoolValue.GetValue();
	const float StartOffset = ContextHeightOffset.GetValue();
	const float TopOffset = TargetTopHeightOffset.GetValue();
	float Scale = TargetCapsuleScale.GetValue();
	// Zero, negative and tiny scales fall back to full size.
	if (Scale < 0.0001f)
	{
		Scale = 1.f;
	}
	TArray<AActor*> Actors;
	const ACharacter* Target = QueryInstance.PrepareContext(Context, Actors) ? Cast<ACharacter>(Actors[0]) : nullptr;
	if (!IsValid(Target) || QueryInstance.World == nullptr)
	{
		return;
	}
	const UCapsuleComponent* Capsule = Target->GetCapsuleComponent();
	const FVector CapsuleScale = Capsule != nullptr ? Capsule->GetComponentScale() : FVector::OneVector;
	const float HalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * CapsuleScale.Z : 0.f;
	const float Radius = Capsule != nullptr ? Capsule->GetUnscaledCapsuleRadius() * FMath::Min(CapsuleScale.X, CapsuleScale.Y) : 0.f;
	const FVector Centre = Target->GetActorLocation();
	const FCollisionQueryParams Params(TEXT("EnvQueryTrace"), true);
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const FVector Start = QueryInstance.GetItemAsLocation(*It) + FVector::UpVector * StartOffset;
		// Level and at right angles to the line of sight. From straight above or below it is zero,
		// and both side points fall on the centre.
		const FVector Side = ((Centre - Start) ^ FVector::UpVector).GetSafeNormal2D() * Radius * Scale;
		// Room for the centre, offset top, top, feet and two sides; another point needs a larger
		// array.
		FVector Points[6];
		int32 NumPoints = 0;
		Points[NumPoints++] = Centre;
		if (FMath::Abs(TopOffset) > 1e-8f)
		{
			Points[NumPoints++] = Centre + FVector::UpVector * (HalfHeight + TopOffset);
		}
		// With half height 90 and scale 0.5 the top is traced 45 above the centre, the feet still
		// 90 below.
		Points[NumPoints++] = Centre + FVector::UpVector * HalfHeight * Scale;
		// The feet are where the character stands: never scaled.
		Points[NumPoints++] = Centre - FVector::UpVector * HalfHeight;
		Points[NumPoints++] = Centre + Side;
		Points[NumPoints++] = Centre - Side;
		bool bHidden = true;
		for (int32 Index = 0; Index < NumPoints && bHidden; ++Index)
		{
			// True means something blocks the line; the loop ends at the first clear point, which
			// saves the remaining traces.
			bHidden = QueryInstance.World->LineTraceTestByChannel(Start, Points[Index], ECC_Visibility, Params);
		}
		It.SetScore(TestPurpose, FilterType, bHidden, bWantsHidden);
	}
}

FText UEnvQueryTest_CharacterVisibility::GetDescriptionTitle() const
{
	return LOCTEXT("CharacterVisibilityTitle", "Character Visibility");
}

#undef LOCTEXT_NAMESPACE
