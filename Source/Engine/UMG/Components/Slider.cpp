/*
 * Keeps a number within a range and lets keys, mouse presses and direct calls move it. Each of
 * these paths ends in SetValue, which clamps, compares with the stored value and broadcasts a
 * change. Changing either end of the range runs the current value through SetValue again. Painting
 * reads the result back as a fraction from GetNormalizedValue.
 */
#include "Components/Slider.h"

#include "Input/Events.h"
#include "Input/Reply.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

USlider::USlider()
{
	bIsFocusable = true;
}

// The ends are sorted before clamping, so a range with MinValue above MaxValue still works. NaN
// becomes MinValue, because NaN differs from everything and would count as a change on every call.
void USlider::SetValue(float InValue)
{
	const float Clamped = FMath::IsNaN(InValue) ? MinValue : FMath::Clamp(InValue, FMath::Min(MinValue, MaxValue), FMath::Max(MinValue, MaxValue));
	if (Clamped != Value)
	{
		Value = Clamped;
		OnValueChanged.Broadcast(Value);
	}
}

// Value 15 in the range 10 to 20 gives 0.5. Equal ends give 1, which avoids a division by zero.
float USlider::GetNormalizedValue() const
{
	return MaxValue != MinValue ? FMath::Clamp((Value - MinValue) / (MaxValue - MinValue), 0.f, 1.f) : 1.f;
}

void USlider::SetMinValue(float InValue)
{
	MinValue = InValue;
	SetValue(Value);
}

void USlider::SetMaxValue(float InValue)
{
	MaxValue = InValue;
	SetValue(Value);
}

FVector2D USlider::LayoutDesiredSize(float LayoutScale) const
{
	return Orientation == Orient_Horizontal ? FVector2D(100.f, 16.f) : FVector2D(16.f, 100.f);
}

void USlider::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Bar, GetCachedGeometry(), GetCachedWidget()->GetAccumulatedRenderTransform(), Opacity);
	Element.Fill = GetNormalizedValue();
	Element.FillColor = SliderBarColor;
	Element.bVerticalFill = Orientation == Orient_Vertical;
}

FReply USlider::HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview)
{
	// Acting on the preview pass too would step twice for one press.
	if (bPreview || !bIsEnabled)
	{
		return FReply::Unhandled();
	}
	const FKey& Key = InKeyEvent.GetKey();
	const bool bHorizontal = Orientation == Orient_Horizontal;
	const FKey Decrease = bHorizontal ? FKey(TEXT("Left")) : FKey(TEXT("Down"));
	const FKey Increase = bHorizontal ? FKey(TEXT("Right")) : FKey(TEXT("Up"));
	const FKey PadDecrease = bHorizontal ? FKey(TEXT("Gamepad_DPad_Left")) : FKey(TEXT("Gamepad_DPad_Down"));
	const FKey PadIncrease = bHorizontal ? FKey(TEXT("Gamepad_DPad_Right")) : FKey(TEXT("Gamepad_DPad_Up"));
	if (Key == Decrease || Key == PadDecrease)
	{
		// The key counts as handled even at the end of the range, where SetValue changes nothing.
		SetValue(Value - StepSize);
		return FReply::Handled();
	}
	if (Key == Increase || Key == PadIncrease)
	{
		SetValue(Value + StepSize);
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

FReply USlider::HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	if (!bIsEnabled)
	{
		return FReply::Unhandled();
	}
	const FVector2D Local = InGeometry.AbsoluteToLocal(InMouseEvent.GetScreenSpacePosition());
	const FVector2D Size = InGeometry.GetLocalSize();
	// Local Y grows downwards, so the vertical fraction is flipped: a press at 25 of 100 gives
	// 0.75. A box without size gives 0, so MinValue.
	const float Fraction = Orientation == Orient_Horizontal ? (Size.X > 0.f ? Local.X / Size.X : 0.f) : (Size.Y > 0.f ? 1.f - Local.Y / Size.Y : 0.f);
	SetValue(MinValue + FMath::Clamp(Fraction, 0.f, 1.f) * (MaxValue - MinValue));
	return FReply::Handled();
}
