/*
 * Records the say manager's five entry events as text, so that a test can compare their exact
 * order. It can also answer an added line with BeginEntry and a completed one with EndEntry, which
 * drives a line through its whole life without any UI. With the answers off, the manager is left
 * to finish lines by itself.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Say/SayManagerComponent.h"
#include "UObject/Object.h"
#include "SayTestTypes.generated.h"

// Stands in for the subtitle widget: records what the manager tells it and, when it is shown,
// begins each announced line and ends each completed one, as the widget does.
UCLASS()
class USayWidgetRecorder : public UObject
{
	GENERATED_BODY()

public:
	// Call once per manager: dynamic delegates do not accept the same binding twice.
	void Listen(USayManagerComponent* InManager, bool bInActAsWidget)
	{
		Manager = InManager;
		bActAsWidget = bInActAsWidget;
		Manager->OnAddEntry.AddDynamic(this, &USayWidgetRecorder::OnAdd);
		Manager->OnBeginEntry.AddDynamic(this, &USayWidgetRecorder::OnBegin);
		Manager->OnEntryComplete.AddDynamic(this, &USayWidgetRecorder::OnComplete);
		Manager->OnEntryChanged.AddDynamic(this, &USayWidgetRecorder::OnChanged);
		Manager->OnEndEntry.AddDynamic(this, &USayWidgetRecorder::OnEnd);
	}

	UFUNCTION()
	void OnAdd(USayManagerComponent* SayManagerComp, const FSayEntry& Entry)
	{
		// Recorded before the answer, so "add" stays ahead of any event that BeginEntry raises.
		Record(TEXT("add"), Entry);
		if (bActAsWidget)
		{
			SayManagerComp->BeginEntry(Entry.Id);
		}
	}
	UFUNCTION()
	void OnBegin(USayManagerComponent* SayManagerComp, const FSayEntry& Entry) { Record(TEXT("begin"), Entry); }
	UFUNCTION()
	void OnComplete(USayManagerComponent* SayManagerComp, const FSayEntry& Entry)
	{
		Record(TEXT("complete"), Entry);
		if (bActAsWidget)
		{
			SayManagerComp->EndEntry(Entry.Id);
		}
	}
	UFUNCTION()
	void OnChanged(USayManagerComponent* SayManagerComp, const FSayEntry& Entry) { Record(TEXT("changed"), Entry); }
	UFUNCTION()
	void OnEnd(USayManagerComponent* SayManagerComp, const FSayEntry& Entry) { Record(TEXT("end"), Entry); }

	// "<event> <text>", oldest first.
	TArray<FString> Events;
	UPROPERTY()
	USayManagerComponent* Manager = nullptr;
	// Read at each event, so a test may switch it after Listen.
	bool bActAsWidget = true;

private:
	void Record(const TCHAR* What, const FSayEntry& Entry) { Events.Add(FString::Printf(TEXT("%s %s"), What, *Entry.Text.ToString())); }
};
