/*
 * Logs the input that reaches a test widget and turns "url" runs of rich text into links that can
 * be clicked. HandledKey names the one key or button a widget answers, and bHandlePreview chooses
 * whether a key is answered on the preview or on the way back up. A clicked link leaves its
 * address in a static string for the test to read.
 */
#include "UMGTestWidgets.h"

#include "Framework/Text/SlateHyperlinkRun.h"
#include "Input/Events.h"
#include "Widgets/Input/SRichTextHyperlink.h"
#include "Input/Reply.h"

FReply UUMGTestUserWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	Keys.Add(GetName() + TEXT(" preview"));
	return bHandlePreview && InKeyEvent.GetKey().GetFName() == HandledKey ? FReply::Handled() : FReply::Unhandled();
}

FReply UUMGTestUserWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	Keys.Add(GetName() + TEXT(" down"));
	// With bHandlePreview set, the key was already answered in the preview, so this stage declines
	// it.
	return !bHandlePreview && InKeyEvent.GetKey().GetFName() == HandledKey ? FReply::Handled() : FReply::Unhandled();
}

FReply UUMGTestUserWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	Keys.Add(GetName() + TEXT(" preview ") + InMouseEvent.GetEffectingButton().ToString());
	return bHandlePreview && InMouseEvent.GetEffectingButton().GetFName() == HandledKey ? FReply::Handled() : FReply::Unhandled();
}

// Static, so its value lasts from one test to the next.
FString UUMGTestLinkDecorator::LastClicked;

namespace
{
	class FTestLinkDecorator final : public FRichTextDecorator
	{
	public:
		using FRichTextDecorator::FRichTextDecorator;

		virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
		{
			// Requiring "link" here means the lookup in CreateDecoratorWidget finds an entry.
			return RunParseResult.Name == TEXT("url") && RunParseResult.MetaData.Contains(TEXT("link"));
		}

		virtual TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo, const FTextBlockStyle& DefaultTextStyle) const override
		{
			FHyperlinkStyle Style;
			Style.TextStyle = DefaultTextStyle;
			TSharedRef<SRichTextHyperlink> Link = MakeShared<SRichTextHyperlink>(MakeShared<FSlateHyperlinkRun::FWidgetViewModel>(), RunInfo.Content, Style);
			const FString Address = RunInfo.MetaData.FindRef(TEXT("link"));
			// Address is captured by value because the click comes long after this call has
			// returned.
			Link->OnClicked.BindLambda([Address]() {
				UUMGTestLinkDecorator::LastClicked = Address;
				return FReply::Handled();
			});
			return Link;
		}
	};
}

TSharedPtr<FRichTextDecorator> UUMGTestLinkDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FTestLinkDecorator>(InOwner);
}
