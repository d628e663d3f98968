/*
 * Plays the two fades of a damage number, stopping the opposite one first so they never drive the
 * widget together, and sets its text and colour.
 */
#include "UI/DamageNumberWidget.h"

#include "Components/TextBlock.h"

void UDamageNumberWidget::BeginFadeIn()
{
	StopAnimation(FadeOut);
	PlayAnimation(FadeIn, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
}

void UDamageNumberWidget::BeginFadeOut()
{
	StopAnimation(FadeIn);
	PlayAnimation(FadeOut, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
}

void UDamageNumberWidget::SetText(const FText& Text, const FLinearColor& Color)
{
	if (IsValid(Text_Number))
	{
		Text_Number->SetText(Text);
		Text_Number->SetColorAndOpacity(FSlateColor(Color));
	}
}
