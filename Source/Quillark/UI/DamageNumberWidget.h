#pragma once

#include "CoreMinimal.h"
#include "ZRNUserWidget.h"
#include "DamageNumberWidget.generated.h"

class UTextBlock;
class UWidgetAnimation;

// One number of an enemy health bar's rolling column of damage numbers; the bar reuses it.
UCLASS(Blueprintable)
class QUILLARK_API UDamageNumberWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	void BeginFadeIn();
	void BeginFadeOut();
	void SetText(const FText& Text, const FLinearColor& Color);

	UPROPERTY(BlueprintReadOnly, Category = "Damage", meta = (BindWidgetOptional))
	UTextBlock* Text_Number = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Damage", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* FadeIn = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Damage", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* FadeOut = nullptr;
};
