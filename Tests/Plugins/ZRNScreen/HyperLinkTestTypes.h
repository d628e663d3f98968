#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "UObject/Object.h"
#include "HyperLinkTestTypes.generated.h"

// A style row's colour object with a number before its two colours: links take the first colour.
UCLASS()
class UHyperLinkTestColours : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	float Weight = 1.f;
	UPROPERTY()
	FLinearColor First = FLinearColor(1.f, 0.f, 0.f, 1.f);
	UPROPERTY()
	FLinearColor Second = FLinearColor(0.f, 0.f, 1.f, 1.f);
};

// The screen a rich text is shown on.
UCLASS()
class UHyperLinkTestScreen : public UUserWidget
{
	GENERATED_BODY()
};
