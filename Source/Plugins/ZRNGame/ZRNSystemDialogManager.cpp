/*
 * Keeps a bounded log of dialogs and one shared open state. Each Show method builds a description
 * and passes it to Open, which records it and restarts the timer that AnyDialogsBusy reads.
 */
#include "ZRNSystemDialogManager.h"

#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogZRNSystemDialog, Log, All);

namespace
{
	// A record of every dialog of a long session is not needed; the newest are kept.
	constexpr int32 MaxShownDialogs = 64;
}

bool UZRNSystemDialogManager::AnyDialogsBusy() const
{
	if (!bDialogOpen)
	{
		return false;
	}
	// The state expires by comparison alone: opened at 10.0 with 3.0 seconds, it is busy at 12.9
	// and free at 13.0, though bDialogOpen stays true.
	return AutoCloseSeconds <= 0.0 || FPlatformTime::Seconds() - OpenedAt < AutoCloseSeconds;
}

void UZRNSystemDialogManager::ShowError(int32 ErrorType)
{
	Open(FString::Printf(TEXT("error %d"), ErrorType));
}

void UZRNSystemDialogManager::ShowMessage(const FText& Message)
{
	Open(TEXT("message ") + Message.ToString());
}

void UZRNSystemDialogManager::ShowCommunicationRestrictionDialog()
{
	Open(TEXT("communication restriction"));
}

void UZRNSystemDialogManager::CloseDialogs()
{
	bDialogOpen = false;
}

void UZRNSystemDialogManager::Open(FString Description)
{
	// Logging comes before MoveTemp empties Description; escaping keeps a multi-line message on
	// one log line.
	UE_LOG(LogZRNSystemDialog, Display, TEXT("SystemDialog: %s"), *Description.ReplaceCharWithEscapedChar());
	if (ShownDialogs.Num() >= MaxShownDialogs)
	{
		ShownDialogs.RemoveAt(0);
	}
	ShownDialogs.Add(MoveTemp(Description));
	bDialogOpen = true;
	OpenedAt = FPlatformTime::Seconds();
}
