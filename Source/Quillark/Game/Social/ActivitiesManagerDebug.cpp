// The activities' debug page and the dumps of what their conditions read.
#include "Game/Social/ActivitiesManager.h"

#include "CorvainSaveGame.h"
#include "Game/Social/Activity.h"
#include "Quillark.h"

#include <imgui.h>

namespace ActivitiesDebugPrivate
{
	// ImGui takes colour channels from 0 to 1, hence the division of the 0 to 255 values.
	const ImVec4 HeaderColour(112.f / 255.f, 161.f / 255.f, 215.f / 255.f, 1.f);
	const ImVec4 CompletedColour(161.f / 255.f, 222.f / 255.f, 147.f / 255.f, 1.f);
	const ImVec4 IncompleteColour(244.f / 255.f, 124.f / 255.f, 124.f / 255.f, 1.f);
	// Six entries, matching the column count in HeaderRow and the six cells each row writes; a new
	// column has to be added in all of these places.
	const char* const Headers[] = {"TaskId", "TrophyId", "Type", "Event", "Predicate", "Status"};

	template <typename EnumType>
	FString EnumName(EnumType Value)
	{
		// Yields the bare enumerator name, or an empty string for a value the enum does not have.
		return StaticEnum<EnumType>()->GetNameStringByValue(static_cast<int64>(Value));
	}

	void Cell(const FString& Text)
	{
		// Printed unformatted, so a percent sign in a name is not read as a format specifier; the
		// coloured variant gets the same effect by passing the text through "%s".
		ImGui::TextUnformatted(TCHAR_TO_UTF8(*Text));
		// Moves on one column and wraps to a new row after the sixth, so a row with a cell missing
		// would shift everything after it.
		ImGui::NextColumn();
	}

	void ColouredCell(const ImVec4& Colour, const FString& Text)
	{
		ImGui::TextColored(Colour, "%s", TCHAR_TO_UTF8(*Text));
		ImGui::NextColumn();
	}

	void HeaderRow()
	{
		// The columns are left open for the rows that follow; whoever calls this must close them
		// with Columns(1).
		ImGui::Columns(6, "ActivityTasks", true);
		for (const char* Header : Headers)
		{
			ImGui::TextColored(HeaderColour, "%s", Header);
			ImGui::NextColumn();
		}
	}
}

void UActivitiesManager::DoImgui()
{
	// The buffer is a member because ImGui edits it in place and the text has to survive from one
	// frame to the next.
	ImGui::InputText("Search", ImguiSearchText, sizeof(ImguiSearchText));
	ImGui::Separator();
	const FString Search = UTF8_TO_TCHAR(ImguiSearchText);
	for (const UActivity* Activity : Activities)
	{
		// An empty search shows every activity; otherwise any part of the id matches, regardless
		// of case.
		if (Activity == nullptr || (!Search.IsEmpty() && !Activity->ActivityId.ToString().Contains(Search, ESearchCase::IgnoreCase)))
		{
			continue;
		}
		ImGui::Dummy(ImVec2(0.f, 5.f));
		DoImguiActivity(*Activity);
		ImGui::Dummy(ImVec2(0.f, 5.f));
		ImGui::Separator();
	}
}

void UActivitiesManager::DoImguiActivity(const UActivity& Activity)
{
	using namespace ActivitiesDebugPrivate;
	ImGui::Text("Id:    %s", TCHAR_TO_UTF8(*Activity.ActivityId.ToString()));
	ImGui::Text("TrophyId:    %s", TCHAR_TO_UTF8(*Activity.TrophyId.ToString()));
	ImGui::Text("State: %s", TCHAR_TO_UTF8(*EnumName(Activity.Status)));
	ImGui::Dummy(ImVec2(0.f, 5.f));
	ImGui::TextColored(HeaderColour, "Conditions");
	ImGui::Indent(40.f);
	// Not nested: this call opens and closes its own columns, so the sub-task table below can open
	// a second set. ImGui's columns cannot be nested.
	DoImguiConditions(Activity.Conditions, false);
	ImGui::Unindent(40.f);
	ImGui::Dummy(ImVec2(0.f, 5.f));
	ImGui::TextColored(HeaderColour, "Sub Tasks");
	ImGui::Indent(40.f);
	HeaderRow();
	for (const FActivitySubTask& SubTask : Activity.SubTasks)
	{
		Cell(SubTask.TaskId.ToString());
		Cell(SubTask.TrophyId.ToString());
		Cell(TEXT("SubTask"));
		Cell(EnumName(SubTask.Event));
		Cell(TEXT("n/a"));
		ColouredCell(SubTask.bCompleted ? CompletedColour : IncompleteColour, SubTask.bCompleted ? TEXT("Completed") : TEXT("Incomplete"));
		// Nested: these rows continue in the columns opened for the sub-tasks, so the call must
		// neither write a header nor close them.
		DoImguiConditions(SubTask.SubTasks, true);
	}
	ImGui::Columns(1);
	ImGui::Unindent(40.f);
}

void UActivitiesManager::DoImguiConditions(const TArray<FActivityCondition>& Conditions, bool bNested)
{
	using namespace ActivitiesDebugPrivate;
	if (!bNested)
	{
		HeaderRow();
	}
	for (const FActivityCondition& Condition : Conditions)
	{
		Cell(FString::Printf(TEXT("%s%s"), bNested ? TEXT("\t") : TEXT(""), *Condition.TaskId.ToString()));
		Cell(Condition.TrophyId.ToString());
		Cell(EnumName(Condition.TaskType));
		Cell(EnumName(Condition.Event));
		// Every type other than Flag shows its Stat field.
		Cell((Condition.TaskType == EConditionType::Flag ? Condition.Flag : Condition.Stat).ToString());
		FString Status = TEXT("Completed");
		if (!Condition.bCompleted)
		{
			// The count is read now, while bCompleted is a stored flag, so a condition that has
			// just reached its minimum can show "10 / 10" and still be coloured as incomplete.
			// With 3 of 10 it reads "3 / 10".
			Status = Condition.TaskType == EConditionType::Flag ? FString(TEXT("NOT SET")) : FString::Printf(TEXT("%i / %i"), Condition.GetCurrentValue(this), Condition.MinValue);
		}
		ColouredCell(Condition.bCompleted ? CompletedColour : IncompleteColour, Status);
	}
	if (!bNested)
	{
		ImGui::Columns(1);
	}
}

void UActivitiesManager::DumpFlagsAndThingStats(TArray<FName>& OutFlags, TArray<FName>& OutStats) const
{
	// Whatever the caller's arrays held is discarded first.
	OutFlags.Reset();
	OutStats.Reset();
	const auto Collect = [&OutFlags, &OutStats](const FActivityCondition& Condition) {
		// Trait and Rank conditions add to neither list.
		if (Condition.TaskType == EConditionType::Flag)
		{
			OutFlags.AddUnique(Condition.Flag);
		}
		else if (Condition.TaskType == EConditionType::Stat)
		{
			OutStats.AddUnique(Condition.Stat);
		}
	};
	for (const UActivity* Activity : Activities)
	{
		if (Activity == nullptr)
		{
			continue;
		}
		for (const FActivityCondition& Condition : Activity->Conditions)
		{
			Collect(Condition);
		}
		for (const FActivitySubTask& SubTask : Activity->SubTasks)
		{
			for (const FActivityCondition& Condition : SubTask.SubTasks)
			{
				Collect(Condition);
			}
		}
	}
	// This order compares the names' internal indices, not their letters, so it is not
	// alphabetical and may differ between runs.
	OutFlags.Sort(FNameFastLess());
	OutStats.Sort(FNameFastLess());
}

void UActivitiesManager::DumpFlagsAndThingStats() const
{
	TArray<FName> Flags;
	TArray<FName> Stats;
	DumpFlagsAndThingStats(Flags, Stats);
	const auto Join = [](const TArray<FName>& Names) {
		TArray<FString> Texts;
		for (const FName Name : Names)
		{
			Texts.Add(Name.ToString());
		}
		return FString::Join(Texts, TEXT(" "));
	};
	UE_LOG(LogQuillark, Display, TEXT("Activities: flags %s"), *Join(Flags));
	UE_LOG(LogQuillark, Display, TEXT("Activities: stats %s"), *Join(Stats));
}

TArray<FString> UActivitiesManager::DescribeActivities() const
{
	using ActivitiesDebugPrivate::EnumName;
	TArray<FString> Lines;
	// Accepts the base type, so sub-tasks and conditions print alike. A sub-task's conditions
	// follow it with the same indent: an activity with one sub-task of two conditions gives four
	// lines.
	const auto Task = [&Lines](const FActivityBaseTask& Item) { Lines.Add(FString::Printf(TEXT("  %s %s"), *Item.TaskId.ToString(), Item.bCompleted ? TEXT("done") : TEXT("open"))); };
	for (const UActivity* Activity : Activities)
	{
		if (Activity == nullptr)
		{
			continue;
		}
		Lines.Add(FString::Printf(TEXT("%s %s"), *Activity->ActivityId.ToString(), *EnumName(Activity->Status)));
		for (const FActivityCondition& Condition : Activity->Conditions)
		{
			Task(Condition);
		}
		for (const FActivitySubTask& SubTask : Activity->SubTasks)
		{
			Task(SubTask);
			for (const FActivityCondition& Condition : SubTask.SubTasks)
			{
				Task(Condition);
			}
		}
	}
	return Lines;
}
