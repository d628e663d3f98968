#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "UI/CreditsType.h"
#include "CreditsBase.generated.h"

// The credits widget's base: the credits files' lines, one string each, and the build's region.
// Content turns the lines into the scrolling credits.
UCLASS(Blueprintable)
class QUILLARK_API UCreditsBase : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// A file's credit lines (see Content/RawData/Credits*.txt): empty for an unknown type or a file
	// that is missing, larger than MaxCreditsFileSize or not text.
	UFUNCTION(BlueprintCallable, Category = "Credits")
	virtual TArray<FString> GetCreditsData(ECreditsType CreditsType);
	UFUNCTION(BlueprintCallable, Category = "Credits")
	int32 GetSKU_ID_BlueprintCallable() const;

	// The file of the type, relative to the content directory; empty for an unknown type.
	static FString GetCreditsFile(ECreditsType CreditsType);
	// Lines as the engine's loader reads them (byte-order marks, UTF-16 with one, "\r\n" and "\n"),
	// empty lines dropped.
	static TArray<FString> ReadCreditsLines(const FString& Path);

	static constexpr int64 MaxCreditsFileSize = 1024 * 1024;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Credits")
	bool bBaseCreditsDisabled = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Credits")
	bool bDLCCreditsDisabled = false;
};
