#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "SlateWrapperTypes.generated.h"

// A widget's visibility as content sets it (see EVisibility).
UENUM(BlueprintType)
enum class ESlateVisibility : uint8
{
	Visible,
	Collapsed,
	Hidden,
	HitTestInvisible,
	SelfHitTestInvisible,
};

UENUM(BlueprintType)
namespace ESlateSizeRule
{
	enum Type : int
	{
		// The child's desired size.
		Automatic,
		// A share (Value) of the space left after the automatic children.
		Fill,
	};
}

// How much of a box panel a child takes along the box's direction.
USTRUCT(BlueprintType)
struct UMG_API FSlateChildSize
{
	GENERATED_BODY()

	FSlateChildSize() = default;
	FSlateChildSize(ESlateSizeRule::Type InRule)
		: Value(1.f), SizeRule(InRule)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Value = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	TEnumAsByte<ESlateSizeRule::Type> SizeRule = ESlateSizeRule::Fill;
};

namespace UE::UMG
{
	inline EVisibility ConvertSerializedVisibilityToRuntime(ESlateVisibility Visibility) { return static_cast<EVisibility>(Visibility); }
	inline ESlateVisibility ConvertRuntimeToSerializedVisibility(EVisibility Visibility) { return static_cast<ESlateVisibility>(Visibility); }
}
