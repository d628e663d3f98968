#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Misc/DateTime.h"
#include "LevelNote.generated.h"

class UWorld;

/**
 * A designer's note placed in a map. SaveLevelNoteActorsForWorld writes a map's notes into the
 * shared notes file ("Data/LevelNotes.txt" above the project folder): one section per map, the
 * map's name as its header, the headers in ordinal order, each note a line "\t<ISO 8601
 * time>\t<department>\t<author>\t<content>", oldest first. Tabs, line breaks and backslashes
 * inside a field are written as "\t", "\r", "\n" and "\\", so a note never breaks the lines.
 */
UCLASS()
class QUILLARK_API ALevelNote : public AActor
{
	GENERATED_BODY()

public:
	// One note as the file holds it.
	struct FRecord
	{
		FDateTime CreationDateTime;
		FString DepartmentName;
		FString Author;
		FString Content;
	};

	// Updates the world's section of the notes file; a missing or unreadable file is left alone.
	static void SaveLevelNoteActorsForWorld(UWorld* World);

	// The path of the notes file.
	static FString GetLevelNotesPath();
	// The file's lines with MapName's section replaced by Notes (in their order): inserted at its
	// place among the headers, replaced, or removed when there are no notes.
	static void UpdateMapSection(TArray<FString>& Lines, const FString& MapName, const TArray<FRecord>& Notes);
	static FString MakeNoteLine(const FRecord& Note);
	// A note line read back, its escapes undone; false for a line that is no note line.
	static bool ParseNoteLine(const FString& Line, FRecord& OutNote);

	void SetNote(const FString& InContent, const FString& InAuthor, const FString& InDepartment, const FDateTime& InCreation);

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Level Note")
	FString Content;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Level Note")
	FString Author;

	UPROPERTY(EditAnywhere, EditConst, BlueprintReadWrite, Category = "Level Note")
	FDateTime CreationDateTime;

	UPROPERTY(BlueprintReadWrite, Category = "Level Note")
	FString DepartmentName;
};
