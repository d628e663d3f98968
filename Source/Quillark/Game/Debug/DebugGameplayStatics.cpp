/*
 * Keeps one class name for the whole process, in a function-local static that setter and getter
 * share.
 */
#include "Game/Debug/DebugGameplayStatics.h"

FString& UDebugGameplayStatics::NotificationType()
{
	static FString Name;
	return Name;
}

void UDebugGameplayStatics::DebugNotificationSetType(const FString& ClassName)
{
	NotificationType() = ClassName;
}

const FString& UDebugGameplayStatics::GetDebugNotificationType()
{
	return NotificationType();
}
