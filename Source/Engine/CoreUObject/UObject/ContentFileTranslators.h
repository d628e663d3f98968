#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

/*
 * Content files of other kinds than ".asset". A module that owns such a kind registers a
 * translator for its extension: when "/Game/Dir/Name.Name" (or ".Name_C") has no "Name.asset",
 * the loader reads "<content dir>/Dir/Name<extension>" and hands its text to the translator,
 * which writes the same asset in the content asset text form (see the content asset loader)
 * or fails with a message. The asset is then loaded from that text as if it had been the file's,
 * so the path rules, the size limit and the all-or-nothing load hold for every kind.
 */
namespace UE::CoreUObject
{
	// Text is the file's, FileName the file read (for messages); false with OutError on a fault.
	using FContentFileTranslator = TFunction<bool(const FString& Text, const FString& FileName, FString& OutAssetText, FString& OutError)>;

	// Extension with its dot (".cscript"); a later registration for the same extension replaces it.
	COREUOBJECT_API void RegisterContentFileTranslator(const FString& Extension, FContentFileTranslator Translator);
	COREUOBJECT_API void UnregisterContentFileTranslator(const FString& Extension);
}
