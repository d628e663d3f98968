/*
 * Stores all three values before SetupWidget fires, because content reads them there.
 */
#include "UI/PauseMenuSayParagraphWidget.h"

void UPauseMenuSayParagraphWidget::SetupSayText(const FString& Speaker, const FString& Text, bool bIndent)
{
	SaySpeaker = Speaker;
	SayText = Text;
	IndentParagraph = bIndent;
	SetupWidget();
}
