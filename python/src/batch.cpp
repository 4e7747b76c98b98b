/*
 * Feeds the block pipeline from a Python iterable and collects what comes out. EntryReader fills a
 * block with the GIL held, prepare_block turns its entries into lines on a worker without the GIL,
 * and ResultList gathers the result objects in the order they are appended. The reference in each
 * Item keeps an entry's characters alive between the first two steps.
 */
#include "python/src/batch.h"

#include <algorithm>
#include <string>

#include "phonetize/batch.h"

namespace phonetize::python {

void prepare_block(Block& block, bool running_text) {
  for (std::size_t i = 0; i < block.count; ++i) {
    Item& item = block.items[i];
    const EntryBytes bytes = to_entry_bytes(item.text, item.line, running_text);
    // No reference count may change here, as the worker has no GIL: the failure carries a bare
    // pointer, and the block's own reference keeps the entry alive.
    if (bytes.bad >= 0) throw EncodeFailure{item.entry.ptr(), bytes.bad, block.first + i};
    item.utf8 = bytes.utf8;
    take_line(item.line, block.first + i);
  }
}

void check_entries(py::handle entries) {
  if (PyUnicode_Check(entries.ptr()) || PyBytes_Check(entries.ptr())) {
    throw py::type_error("entries must be an iterable of str or bytes entries, not a single " +
                         std::string(Py_TYPE(entries.ptr())->tp_name));
  }
}

Py_ssize_t length_hint(py::handle entries) {
  const Py_ssize_t hint = PyObject_LengthHint(entries.ptr(), -1);
  if (hint < 0) PyErr_Clear();
  return hint;
}

unsigned thread_count(py::handle threads, Py_ssize_t hint) {
  constexpr long kMost = static_cast<long>(kMaxThreads);
  long n = 0;
  if (threads.is_none()) {
    n = static_cast<long>(default_thread_count());
  } else {
    if (!PyIndex_Check(threads.ptr()) || PyBool_Check(threads.ptr())) {
      throw py::type_error("threads must be an int or None, not " + std::string(Py_TYPE(threads.ptr())->tp_name));
    }
    n = PyLong_AsLong(threads.ptr());
    if (n == -1 && PyErr_Occurred()) {
      PyErr_Clear();
      n = kMost + 1;
    }
    if (n < 1 || n > kMost) throw py::value_error("threads must be from 1 to " + std::to_string(kMost));
  }
  if (hint >= 0) {
    // Rounded up: kBlockEntries + 1 entries make 2 blocks. A hint of 0 gives 0 blocks, which max
    // lifts to 1 thread.
    const auto blocks = static_cast<long>((static_cast<std::size_t>(hint) + kBlockEntries - 1) / kBlockEntries);
    n = std::max(1L, std::min(n, blocks));
  }
  return static_cast<unsigned>(n);
}

EntryReader::EntryReader(py::handle entries)
    : iterator_(py::reinterpret_steal<py::object>(PyObject_GetIter(entries.ptr()))) {
  if (!iterator_) throw py::error_already_set();
}

bool EntryReader::fill(Block& block) {
  const py::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  if (block.items.size() < kBlockEntries) block.items.resize(kBlockEntries);
  block.count = 0;
  block.first = index_;
  while (block.count < kBlockEntries) {
    PyObject* entry = PyIter_Next(iterator_.ptr());
    if (entry == nullptr) {
      if (PyErr_Occurred()) throw py::error_already_set();
      // The block may still hold entries here: false says that the iterable is exhausted, not that
      // the block is empty.
      return false;
    }
    Item& item = block.items[block.count];
    item.entry = py::reinterpret_steal<py::object>(entry);
    item.text = entry_text(entry, index_);
    ++index_;
    ++block.count;
  }
  return true;
}

ResultList::ResultList(Py_ssize_t hint)
    : list_(py::reinterpret_steal<py::list>(PyList_New(std::max<Py_ssize_t>(hint, 0)))) {
  if (!list_) throw py::error_already_set();
}

void ResultList::append(py::object result) {
  // Slots from PyList_New are null, so SET_ITEM can fill them and take over the reference; results
  // beyond the hint are appended.
  if (size_ < PyList_GET_SIZE(list_.ptr())) {
    PyList_SET_ITEM(list_.ptr(), size_, result.release().ptr());
  } else if (PyList_Append(list_.ptr(), result.ptr()) != 0) {
    throw py::error_already_set();
  }
  ++size_;
}

py::list ResultList::take() {
  // The unfilled null slots must go before Python sees the list: a hint of 5 with 3 results
  // deletes slots 3 and 4.
  if (size_ < PyList_GET_SIZE(list_.ptr()) &&
      PyList_SetSlice(list_.ptr(), size_, PyList_GET_SIZE(list_.ptr()), nullptr) != 0) {
    throw py::error_already_set();
  }
  return std::move(list_);
}

std::vector<Transcriber> make_workers(const TranscriberOptions& options, unsigned n) {
  std::vector<Transcriber> workers;
  workers.reserve(n);
  for (unsigned i = 0; i < n; ++i) workers.emplace_back(options);
  return workers;
}

}  // namespace phonetize::python
