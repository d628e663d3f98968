#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SButton.h"

/*
 * A Slate button that looks hovered while it holds the keyboard or gamepad focus, and takes the
 * focus when the mouse enters it, so one highlight follows both kinds of input. The UMG hovered
 * and unhovered events still come from the mouse only (SButton's enter and leave).
 */
class QUILLARK_API SFocusHoveringButton : public SButton
{
public:
	virtual ~SFocusHoveringButton() override = default;

	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual bool IsHovered() const override;
	virtual FString GetTypeAsString() const override { return TEXT("SFocusHoveringButton"); }

	// The button that received focus last and has not lost it since; compared with a button's
	// own identity only (a destroyed one matches nothing).
	static TWeakPtr<SWidget> FocusedButton;
};
