/*
 * Computes the pose of a keyed widget animation at a given time and writes it to the widgets of a
 * user widget. Evaluate finds each track's widget, asks FindKeys for the two surrounding keys and
 * blends them into the track's property. FindKeys relies on the key order that PostLoad
 * establishes. No playback state lives here: the time comes from the caller.
 */
#include "Animation/WidgetAnimation.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"

namespace
{
	// The keys around Time and how far between them it lies.
	void FindKeys(const TArray<FWidgetAnimationKey>& Keys, float Time, int32& OutFrom, int32& OutTo, float& OutAlpha)
	{
		// Needs at least one key, in ascending time. With keys at 0, 1 and 3, a Time of 2 gives
		// From 1, To 2 and Alpha 0.5. Outside the keys both indices name the same end key, so
		// blending yields its value unchanged.
		OutFrom = 0;
		OutTo = 0;
		OutAlpha = 0.f;
		if (Time <= Keys[0].Time)
		{
			return;
		}
		if (Time >= Keys.Last().Time)
		{
			OutFrom = OutTo = Keys.Num() - 1;
			return;
		}
		for (int32 Index = 1; Index < Keys.Num(); ++Index)
		{
			if (Time <= Keys[Index].Time)
			{
				OutFrom = Index - 1;
				OutTo = Index;
				const float Span = Keys[Index].Time - Keys[Index - 1].Time;
				OutAlpha = Span > 0.f ? (Time - Keys[Index - 1].Time) / Span : 1.f;
				return;
			}
		}
	}

	// Widgets of other kinds are left as they are. A border gets the colour on its brush.
	void ApplyColor(UWidget& Widget, const FLinearColor& Color)
	{
		if (UUserWidget* UserWidget = Cast<UUserWidget>(&Widget))
		{
			UserWidget->SetColorAndOpacity(Color);
		}
		else if (UImage* Image = Cast<UImage>(&Widget))
		{
			Image->SetColorAndOpacity(Color);
		}
		else if (UTextBlock* Text = Cast<UTextBlock>(&Widget))
		{
			Text->SetColorAndOpacity(Color);
		}
		else if (UBorder* Border = Cast<UBorder>(&Widget))
		{
			Border->SetBrushColor(Color);
		}
	}
}

float UWidgetAnimation::GetEndTime() const
{
	// Looks at every key, so it does not depend on PostLoad having sorted them; starting from 0
	// keeps the result from being negative.
	float End = 0.f;
	for (const FWidgetAnimationTrack& Track : Tracks)
	{
		for (const FWidgetAnimationKey& Key : Track.Keys)
		{
			End = FMath::Max(End, Key.Time);
		}
	}
	return End;
}

void UWidgetAnimation::PostLoad()
{
	Super::PostLoad();
	for (FWidgetAnimationTrack& Track : Tracks)
	{
		Track.Keys.Sort([](const FWidgetAnimationKey& A, const FWidgetAnimationKey& B) { return A.Time < B.Time; });
	}
}

void UWidgetAnimation::Evaluate(UUserWidget& Target, float Time) const
{
	for (const FWidgetAnimationTrack& Track : Tracks)
	{
		// A name that is not in the tree skips its track; the other tracks still apply.
		UWidget* Widget = Track.Widget.IsNone() ? &Target : (Target.WidgetTree != nullptr ? Target.WidgetTree->FindWidget(Track.Widget) : nullptr);
		if (Widget == nullptr || Track.Keys.Num() == 0)
		{
			continue;
		}
		int32 From = 0;
		int32 To = 0;
		float Alpha = 0.f;
		FindKeys(Track.Keys, Time, From, To, Alpha);
		const FWidgetAnimationKey& A = Track.Keys[From];
		const FWidgetAnimationKey& B = Track.Keys[To];
		switch (Track.Property)
		{
		case EWidgetAnimationProperty::RenderOpacity:
			Widget->SetRenderOpacity(FMath::Lerp(A.Value, B.Value, Alpha));
			break;
		case EWidgetAnimationProperty::Translation:
			Widget->SetRenderTranslation(A.Vector + (B.Vector - A.Vector) * Alpha);
			break;
		case EWidgetAnimationProperty::Scale:
			Widget->SetRenderScale(A.Vector + (B.Vector - A.Vector) * Alpha);
			break;
		case EWidgetAnimationProperty::Angle:
			// Angles blend as plain numbers, not along the shorter way round: halfway from 350 to
			// 10 is 180.
			Widget->SetRenderTransformAngle(FMath::Lerp(A.Value, B.Value, Alpha));
			break;
		case EWidgetAnimationProperty::ColorAndOpacity:
			ApplyColor(*Widget, A.Color + (B.Color - A.Color) * Alpha);
			break;
		}
	}
}
