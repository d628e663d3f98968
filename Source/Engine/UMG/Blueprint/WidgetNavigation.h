#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Types/SlateEnums.h"
#include "WidgetNavigation.generated.h"

class UWidget;

DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(UWidget*, FCustomWidgetNavigationDelegate, EUINavigation, Navigation);

// The rules of focus navigation as content names them (see EUINavigationRule).
UENUM(BlueprintType)
enum class EUINavigationRuleSetting : uint8
{
	Escape,
	Explicit,
	Wrap,
	Stop,
	Custom,
	CustomBoundary,
	Invisible,
};

// One direction's rule: the widget an explicit rule moves to (by object, or by name within the
// same user widget), or the function a custom one asks.
USTRUCT(BlueprintType)
struct UMG_API FWidgetNavigationData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Navigation")
	EUINavigationRuleSetting Rule = EUINavigationRuleSetting::Escape;

	UPROPERTY(EditAnywhere, Category = "Navigation")
	FName WidgetToFocus;

	UPROPERTY()
	UWidget* Widget = nullptr;

	UPROPERTY()
	FCustomWidgetNavigationDelegate CustomDelegate;
};

// A widget's navigation rules, one per direction.
UCLASS()
class UMG_API UWidgetNavigation : public UObject
{
	GENERATED_BODY()

public:
	FWidgetNavigationData& GetNavigationData(EUINavigation Nav);
	const FWidgetNavigationData& GetNavigationData(EUINavigation Nav) const;
	// Whether every direction escapes (the widget needs no navigation object).
	bool IsDefault() const;
	// Resolves names to widgets of the tree through Resolve (a widget by name; null for none).
	void ResolveRules(TFunctionRef<UWidget*(FName)> Resolve);

	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Up;
	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Down;
	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Left;
	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Right;
	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Next;
	UPROPERTY(EditAnywhere, Category = "Navigation")
	FWidgetNavigationData Previous;
};
