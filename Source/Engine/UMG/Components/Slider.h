/*
 * Declares a slider whose range, step and look are plain reflected fields, read directly when it
 * handles input or paints. Blueprints can read these fields but change the value, range and step
 * through the setters, so that clamping and the change event are not bypassed.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Types/SlateEnums.h"
#include "Slider.generated.h"

// Value is the number after clamping, not the one asked for.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnFloatValueChangedEvent, float, Value);

// A value between a minimum and a maximum, moved in steps by keys while focused or set directly.
UCLASS()
class UMG_API USlider : public UWidget
{
	GENERATED_BODY()

public:
	USlider();

	// C++ code should also write this through SetValue, since a direct write neither clamps nor
	// broadcasts.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	float Value = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	float MinValue = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	float MaxValue = 1.f;
	// In units of Value, not a fraction of the range: 0.01 crosses 0..1 in about 100 presses, but
	// 0..100 in about 10000.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	float StepSize = 0.01f;
	// Chooses the arrow and pad keys that step the value, the mouse axis and the direction of the
	// fill.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	TEnumAsByte<EOrientation> Orientation = Orient_Horizontal;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor SliderBarColor = FLinearColor::White;

	UPROPERTY(BlueprintAssignable, Category = "Widget Event")
	FOnFloatValueChangedEvent OnValueChanged;

	UFUNCTION(BlueprintCallable, Category = "Behavior")
	float GetValue() const { return Value; }
	// Clamped to the range; the change event runs when the value changes.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetValue(float InValue);
	// Position in the range from 0 to 1; an empty range gives 1.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	float GetNormalizedValue() const;
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetMinValue(float InValue);
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetMaxValue(float InValue);
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetStepSize(float InValue) { StepSize = InValue; }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
	virtual FReply HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview) override;
	virtual FReply HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
};
