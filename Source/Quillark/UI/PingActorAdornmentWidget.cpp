/*
 * Tints and sets the ping's icon, plays the intro on construction, and on each update turns the
 * distance in centimetres into a label in metres.
 */
#include "UI/PingActorAdornmentWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"

#include <cmath>

void UPingActorAdornmentWidget::NativePreConstruct()
{
	Super::NativePreConstruct();
	if (IsValid(Image_Icon) && IsValid(Texture_Icon))
	{
		Image_Icon->SetBrushResourceObject(Texture_Icon);
		Image_Icon->SetColorAndOpacity(Color_Icon);
	}
}

void UPingActorAdornmentWidget::NativeConstruct()
{
	Super::NativeConstruct();
	if (IsValid(Animation_Intro))
	{
		PlayAnimation(Animation_Intro, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
	}
}

void UPingActorAdornmentWidget::Update_Implementation(float DeltaTime)
{
	// In double: 1250 cm times a float 0.01 falls just short of 12.5 and would read 12.
	const int32 Meters = static_cast<int32>(std::lround(static_cast<double>(DistanceToPlayer()) * 0.01));
	// The stored value starts at -1, which no real distance rounds to, so the first update writes
	// the label. 1249 cm reads 12 and 1250 cm reads 13.
	if (Meters == LastDistanceMeters)
	{
		return;
	}
	LastDistanceMeters = Meters;
	if (IsValid(Text_Distance))
	{
		Text_Distance->SetText(FText::Format(FText::FromString(TEXT("{0}m")), FText::AsNumber(Meters)));
	}
}
