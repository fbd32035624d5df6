// libFuzzer's custom mutation and cross-over for the harnesses whose input is an XML file, through
// the XML mutator. XML_MUTATOR_PREFIX is the number of bytes in front of the file (the byte that
// picks a file in the harness world). libFuzzer hands custom mutators no dictionary, so the -dict
// file among the process's arguments is read here, once.
#include "XmlMutator.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#ifndef XML_MUTATOR_PREFIX
#define XML_MUTATOR_PREFIX 0
#endif

extern "C" size_t LLVMFuzzerMutate(uint8_t* aData, size_t aSize, size_t aMaxSize);

namespace
{
// The hooks keep out of LLVMFuzzerInitialize, which the harnesses define: the arguments come
// from the process itself.
std::string DictionaryPath()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string flag = "-dict=";
    std::string argument;
    while (std::getline(file, argument, '\0'))
    {
        if (argument.compare(0, flag.size(), flag) == 0)
        {
            return argument.substr(flag.size());
        }
    }
    return "";
}

fuzzsupport::XmlMutator& Mutator()
{
    static fuzzsupport::XmlMutator* mutator = []
    {
        auto* made = new fuzzsupport::XmlMutator(XML_MUTATOR_PREFIX, LLVMFuzzerMutate);
        const std::string dictionary = DictionaryPath();
        if (!dictionary.empty())
        {
            made->ReadDictionary(dictionary);
        }
        return made;
    }();
    return *mutator;
}
} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* aData, size_t aSize, size_t aMaxSize, unsigned int aSeed)
{
    return Mutator().Mutate(aData, aSize, aMaxSize, aSeed);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* aFirst, size_t aFirstSize, const uint8_t* aSecond,
                                            size_t aSecondSize, uint8_t* aOut, size_t aMaxOutSize,
                                            unsigned int aSeed)
{
    return Mutator().CrossOver(aFirst, aFirstSize, aSecond, aSecondSize, aOut, aMaxOutSize, aSeed);
}
